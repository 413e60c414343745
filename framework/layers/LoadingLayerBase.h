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
    /// The loading layer that was made last; it is kept until the next one is.
    static LoadingLayerBase* getCurrent();

    virtual bool init();

protected:
    void onEnterFinished() override;
    void onExit() override;
};
