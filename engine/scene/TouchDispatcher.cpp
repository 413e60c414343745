/*
 * Turns finger positions into touches and hands them to listeners. A new touch is offered from the
 * top down, and the listeners that accept it are kept under the finger's id; later phases look
 * that id up and go only to them. Handlers may change the scene or dispatch again, so claims are
 * copied and each target is checked just before its call.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// The node if it is still to be heard: a listener's node may have left since it was found.
Ref<Node> listening(Node* node, const TouchListener& listener, const Node* scene) {
    // The returned Ref keeps the node alive while its handler runs, even if the handler takes it
    // out of the scene.
    return node && !listener.isRemoved() && node->isWithin(scene) ? node : nullptr;
}

}  // namespace

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Finger>& fingers, Node* scene) {
    TouchEvent event{phase};
    for (const auto& [id, location] : fingers) {
        const auto contact = contacts_.find(id);
        if (phase == TouchPhase::Began) {
            if (!scene || contact != contacts_.end()) continue;
            event.touches.push_back({id, location, location, location});
        } else if (contact != contacts_.end()) {
            Touch& touch = contact->second.touch;
            // A finger that stayed put is left out of the event, and its previous location stays
            // as it was.
            if (phase == TouchPhase::Moved && location == touch.location) continue;
            touch.previous = std::exchange(touch.location, location);
            event.touches.push_back(touch);
        }
    }

    // The outer event is put back at the end, so a handler that dispatches again still finds its
    // own event as the current one.
    const TouchEvent* outer = std::exchange(currentEvent_, &event);
    for (const Touch& touch : event.touches) {
        if (phase == TouchPhase::Began) {
            begin(touch, *scene);
        } else {
            deliver(phase, touch, scene);
        }
    }
    currentEvent_ = outer;
}

void TouchDispatcher::cancelAll(Node* scene) {
    std::vector<Finger> fingers;
    // The fingers are copied first, since delivering a cancellation erases from this map.
    for (const auto& [id, contact] : contacts_) fingers.push_back({id, contact.touch.location});
    dispatch(TouchPhase::Cancelled, fingers, scene);
}

std::vector<TouchDispatcher::Target> TouchDispatcher::targetsFromTop(Node& scene) {
    std::vector<Target> targets;
    scene.forEachInDrawOrder([&](Node& node) {
        for (const auto& listener : node.getTouchListeners()) targets.push_back({&node, listener});
    });
    // Equal global Z keeps draw order, and the reversal then puts the last drawn first: A (0), B
    // (1), C (0) become A, C, B, then B, C, A.
    std::ranges::stable_sort(targets, {}, [](const Target& t) { return t.node->getGlobalZ(); });
    std::ranges::reverse(targets);
    return targets;
}

void TouchDispatcher::begin(const Touch& touch, Node& scene) {
    Contact contact{touch};
    for (const Target& target : targetsFromTop(scene)) {
        const Ref<Node> node = listening(target.node, *target.listener, &scene);
        const TouchHandlers& handlers = target.listener->getHandlers();
        if (!node || !handlers.onBegan || !handlers.onBegan(touch)) continue;
        contact.claims.push_back(target);
        if (handlers.swallows) break;
    }
    // Stored even without claims, so a second beginning of the same id is skipped until this one
    // ends or is cancelled.
    contacts_[touch.id] = std::move(contact);
}

void TouchDispatcher::deliver(TouchPhase phase, const Touch& touch, Node* scene) {
    const auto contact = contacts_.find(touch.id);
    if (contact == contacts_.end()) return;
    const std::vector<Target> claims = contact->second.claims;
    // Erased before the handlers run, so the id is already free for whatever they dispatch.
    if (phase != TouchPhase::Moved) contacts_.erase(contact);

    for (const Target& target : claims) {
        const Ref<Node> node = listening(target.node, *target.listener, scene);
        const TouchHandlers& handlers = target.listener->getHandlers();
        const auto& handler = phase == TouchPhase::Moved   ? handlers.onMoved
                              : phase == TouchPhase::Ended ? handlers.onEnded
                                                           : handlers.onCancelled;
        if (node && handler) handler(touch);
    }
}

TouchDispatcher& touchDispatcher() {
    static auto& instance = *new TouchDispatcher;
    return instance;
}

}  // namespace engine
