#pragma once

#include <functional>

#include "engine/scene/Layer.h"

/// The base of a loading screen's layer: it tells the game when that screen is up and when it goes.
class LoadingLayerBase : public engine::Layer {
public:
    struct Hooks {
        /// The fade into the layer's scene has finished.
        std::function<void()> onReady;
        std::function<void()> onLeft;
    };

    static void setHooks(Hooks hooks);

    /// Keeps this layer, and with it its pictures, until the next loading layer is made.
    virtual bool init();

protected:
    void onEnterFinished() override;
    void onExit() override;
};
