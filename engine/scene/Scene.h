#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace engine {

/// The root of all that is on screen at one time; see `Director`.
class Scene : public Layer {
public:
    static Scene* create() { return pooled(new Scene); }

    Scene() { ++builtCount_; }
    /// How many scenes this process has made: a frame in which it grows built one, shown at once
    /// or ahead of its time.
    static std::uint64_t getBuiltCount() { return builtCount_; }

    /// A new scene with the layer as its one child.
    static Scene* holding(Node* layer) {
        Scene* scene = create();
        scene->addChild(layer);
        return scene;
    }

private:
    static std::uint64_t builtCount_;
};

}  // namespace engine
