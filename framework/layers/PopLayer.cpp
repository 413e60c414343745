/*
 * Fills the screen with a colour and takes touches while it is shown.
 */
#include "framework/layers/PopLayer.h"

using namespace engine;

PopLayer* PopLayer::create(Rgba color) {
    return pooled(new PopLayer(color));
}

PopLayer::PopLayer(Rgba color) : ColorLayer(color) {
    addTouchListener({
        .swallows = true,
        .onBegan = [this](const Touch&) { return isShown(); },
        .onEnded =
            [this](const Touch&) {
                // Called through a copy, so that the callback may replace `onTap_` while it runs.
                if (const auto callback = onTap_) callback();
            },
    });
}
