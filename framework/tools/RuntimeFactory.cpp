/*
 * Maps class names to the functions that create their instances.
 */
#include "framework/tools/RuntimeFactory.h"

RuntimeFactory* RuntimeFactory::getInstance() {
    // Made on first use, because classes register during static initialisation, in no fixed order
    // between source files.
    static auto* const instance = new RuntimeFactory;
    return instance;
}

void RuntimeFactory::registRuntime(const std::string& name, Creator creator) {
    if (creator) creators_.try_emplace(name, creator);
}

void* RuntimeFactory::getRuntimeByName(const std::string& name) const {
    const auto entry = creators_.find(name);
    return entry == creators_.end() ? nullptr : entry->second();
}
