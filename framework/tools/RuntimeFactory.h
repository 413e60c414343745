#pragma once

#include <map>
#include <string>

#include "engine/core/Object.h"

/// Creates effects and operate logics from the class names in the tool tables.
class RuntimeFactory {
public:
    /// Answers the `engine::Object` of a new instance in the release pool, or null.
    using Creator = void* (*)();

    static RuntimeFactory* getInstance();

    /// The first creator under a name stays.
    void registRuntime(const std::string& name, Creator creator);
    bool isRegistered(const std::string& name) const { return creators_.contains(name); }
    /// What the creator of that name answers; null when there is none.
    void* getRuntimeByName(const std::string& name) const;

    /// Null also when the class of that name is no `T`.
    template <class T>
    T* create(const std::string& name) const {
        return dynamic_cast<T*>(static_cast<engine::Object*>(getRuntimeByName(name)));
    }

private:
    std::map<std::string, Creator> creators_;
};

/// Constructing one registers a class with the factory.
struct CreateDynamic {
    CreateDynamic(const std::string& name, RuntimeFactory::Creator creator) {
        RuntimeFactory::getInstance()->registRuntime(name, creator);
    }
};

/// In the public part of a class that has an `init()`: registers it under its own name when the
/// library loads. Some source file of the library must see the class.
#define RUNTIME_CLASS(Name)                                                \
    static void* createRuntime() {                                         \
        return static_cast<engine::Object*>(engine::createPooled<Name>()); \
    }                                                                      \
    static inline CreateDynamic* Name##gd = new CreateDynamic(#Name, &Name::createRuntime)
