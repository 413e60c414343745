#pragma once

#include <map>
#include <vector>

#include "engine/events/Touch.h"

namespace engine {

class Node;

/// Offers each new touch to the listeners of a scene, topmost node first, and sends the rest of the
/// touch to those that claimed it.
class TouchDispatcher {
public:
    /// A finger's id and where it is.
    struct Finger {
        int id;
        Vec2 location;
    };

    /// With no scene, a touch that begins is ignored to its end.
    void dispatch(TouchPhase phase, const std::vector<Finger>& fingers, Node* scene);
    /// Cancels every finger that is down; what those fingers do later is ignored.
    void cancelAll(Node* scene);
    /// The event being delivered; null outside a touch handler.
    const TouchEvent* getCurrentEvent() const { return currentEvent_; }

private:
    struct Target {
        Weak<Node> node;
        Ref<TouchListener> listener;
    };
    struct Contact {
        Touch touch;
        std::vector<Target> claims;
    };

    static std::vector<Target> targetsFromTop(Node& scene);
    void begin(const Touch& touch, Node& scene);
    void deliver(TouchPhase phase, const Touch& touch, Node* scene);

    std::map<int, Contact> contacts_;
    const TouchEvent* currentEvent_ = nullptr;
};

TouchDispatcher& touchDispatcher();

}  // namespace engine
