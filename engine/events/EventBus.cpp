/*
 * Calls the handlers of a named event before `post` returns. The bus keeps weak pointers only, so
 * dropping a subscription ends its listening. Expired entries stay listed until the next
 * `subscribe` removes them.
 */
#include "engine/events/EventBus.h"

namespace engine {

struct EventBus::Listener {
    std::string name;
    Handler handler;
};

Subscription EventBus::subscribe(const std::string& name, Handler handler) {
    std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
    Subscription subscription;
    subscription.listener_.reset(new Listener{name, std::move(handler)});
    listeners_.push_back(subscription.listener_);
    return subscription;
}

void EventBus::post(const std::string& name, void* userData) {
    const CustomEvent event{name, userData};
    // A handler may subscribe, or drop any subscription, its own included.
    for (const auto& entry : std::vector(listeners_)) {
        // Holds the listener through its call, even if the handler drops its own subscription.
        const auto listener = entry.lock();
        if (listener && listener->name == name) listener->handler(event);
    }
}

EventBus& events() {
    static auto& instance = *new EventBus;
    return instance;
}

}  // namespace engine
