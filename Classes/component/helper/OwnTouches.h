#pragma once

#include <functional>

#include "engine/scene/Node.h"

/// Has a node's own four members hear its touches.
template <class T>
engine::TouchListener* listenWithMembers(T* node, bool swallows,
                                         bool (T::*began)(const engine::Touch&),
                                         void (T::*moved)(const engine::Touch&),
                                         void (T::*ended)(const engine::Touch&),
                                         void (T::*cancelled)(const engine::Touch&)) {
    return node->addTouchListener({swallows, std::bind_front(began, node),
                                   std::bind_front(moved, node), std::bind_front(ended, node),
                                   std::bind_front(cancelled, node)});
}

/// Calls a callback if it is set. It may replace itself while it runs.
template <class Callback, class... Args>
void callIfSet(Callback callback, Args... args) {
    if (callback) callback(args...);
}

/// The key of the one-shot timer that tells a long touch.
inline constexpr const char* kLongTouchTimer = "long_touch";
