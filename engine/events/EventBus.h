#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Posted, without user data, when the back key is released.
inline constexpr const char* kBackKeyEvent = "engine.back_key";

/// A named event. Its user data belongs to the sender and is valid only during the dispatch.
struct CustomEvent {
    std::string name;
    void* userData = nullptr;
};

/// Named events, delivered at once to their listeners in the order those subscribed.
class EventBus {
    struct Listener;

public:
    using Handler = std::function<void(const CustomEvent&)>;

    /// Listens for as long as it is kept; assign `{}` to stop earlier.
    class [[nodiscard]] Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) = default;
        Subscription& operator=(Subscription&&) = default;
        explicit operator bool() const { return listener_ != nullptr; }

    private:
        friend EventBus;
        std::shared_ptr<Listener> listener_;
    };

    Subscription subscribe(const std::string& name, Handler handler);
    void post(const std::string& name, void* userData = nullptr);

private:
    std::vector<std::weak_ptr<Listener>> listeners_;
};

using Subscription = EventBus::Subscription;

EventBus& events();

}  // namespace engine
