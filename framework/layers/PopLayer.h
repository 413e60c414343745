#pragma once

#include <functional>

#include "engine/scene/ColorLayer.h"

/// A colour over the whole screen that, while it is visible, keeps every touch from what lies
/// beneath it.
class PopLayer : public engine::ColorLayer {
public:
    /// The shade behind dialogs and panels.
    static constexpr engine::Rgba kShade{0, 0, 0, 180};

    static PopLayer* create(engine::Rgba color);

    /// Runs when a finger that the layer has taken is lifted.
    void setTapCallback(std::function<void()> callback) { onTap_ = std::move(callback); }

private:
    explicit PopLayer(engine::Rgba color);

    std::function<void()> onTap_;
};
