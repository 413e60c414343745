#pragma once

#include <functional>

#include "engine/events/Touch.h"

namespace engine {
class Node;
}

/// How a node answers the touches that begin in its box while it is shown.
struct NodeTouch {
    bool swallows = true;
    bool dragsNode = false;
    /// May be empty. The end of a touch is reported wherever the finger is.
    std::function<void(engine::TouchPhase, const engine::Touch&)> report;
};

/// A null node is ignored.
void listenToTouches(engine::Node* node, const NodeTouch& behaviour);
