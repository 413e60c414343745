#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// The root of all that is on screen at one time; see `Director`.
class Scene : public Layer {
public:
    static Scene* create() { return pooled(new Scene); }

    /// A new scene with the layer as its one child.
    static Scene* holding(Node* layer) {
        Scene* scene = create();
        scene->addChild(layer);
        return scene;
    }
};

}  // namespace engine
