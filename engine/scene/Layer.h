#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node of the visible size whose position is its bottom left corner; it turns and scales about
/// its centre.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

}  // namespace engine
