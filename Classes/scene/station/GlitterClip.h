#pragma once

#include "engine/scene/ClippingNode.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

/// A glitter pattern that shows only on the model's hair. It stands on the model's origin, so it
/// stays on the hair on any screen, and whenever both are given the same scale.
class GlitterClip : public engine::ClippingNode {
public:
    /// Takes the outline of the hair that the model wears now; add it to the model's parent. No
    /// pattern shows yet.
    static GlitterClip* create(const engine::Armature& model);

    /// Starts decoding a pattern's picture, so that showing it soon costs its frame little.
    static void preparePattern(int index);
    /// Patterns count from 1. When the picture is missing, nothing changes.
    void showPattern(int index);
    /// The same, but the pattern starts faint and fades in.
    void fadeInPattern(int index);

private:
    engine::Ref<engine::Sprite> patternSprite_;
};
