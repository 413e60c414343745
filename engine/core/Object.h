#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

/// The base of everything that is shared by counting. An object dies with its last `Ref`; one that
/// no `Ref` has ever held (a singleton, a local) lives by the ordinary rules.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int getReferenceCount() const { return references_; }
    /// Whether the timers that this object owns advance.
    virtual bool isTicking() const { return true; }

private:
    template <class>
    friend class Ref;
    template <class>
    friend class Weak;

    void retain() const { ++references_; }
    void release() const;
    const std::shared_ptr<bool>& aliveFlag() const;

    mutable int references_ = 0;
    mutable std::shared_ptr<bool> alive_;
};

/// Keeps a counted object alive. It converts to and from a plain pointer, and can be a member
/// while `T` is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), counted_(object) { retain(); }
    Ref(const Ref& other) : object_(other.object_), counted_(other.counted_) { retain(); }
    Ref(Ref&& other) noexcept { swap(other); }
    template <class Derived>
    requires std::convertible_to<Derived*, T*> Ref(const Ref<Derived>& other) : Ref(other.get()) {}
    ~Ref() {
        if (counted_) counted_->release();
    }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

private:
    void retain() const {
        if (counted_) counted_->retain();
    }
    void swap(Ref& other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
    }

    T* object_ = nullptr;
    const Object* counted_ = nullptr;
};

/// Remembers an object without keeping it alive; null from the moment its destruction begins.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object) {
        if (object) alive_ = static_cast<const Object*>(object)->aliveFlag();
    }
    Weak(const Ref<T>& object) : Weak(object.get()) {}

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

/// Keeps the object alive until the end of the current step.
void keepForThisStep(Ref<const Object> object);
/// Lets go of all that was kept; the director calls it at the end of each step.
void drainReleasePool();

/// Hands an object to the release pool: it lives to the end of the step, and longer if something
/// has taken a `Ref` by then.
template <class T>
T* pooled(T* object) {
    keepForThisStep(object);
    return object;
}

/// Constructs a counted object.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return new T(std::forward<Args>(args)...);
}

/// Two-phase creation: constructs, then calls `init` with the arguments. Null when that fails.
template <class T, class... Args>
T* createPooled(Args&&... args) {
    const Ref<T> object = new (std::nothrow) T();
    if (!object || !object->init(std::forward<Args>(args)...)) return nullptr;
    return pooled(object.get());
}

/// Wraps a callback so that it does nothing once `owner` is gone.
template <class Callback>
auto whileAlive(const Object* owner, Callback callback) {
    return [owner = Weak<const Object>(owner), callback = std::move(callback)](auto&&... args) {
        if (owner) callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine
