#pragma once

#include "engine/core/Application.h"

/// The game's entry: it sets the engine up, runs the splash, and pauses in the background.
class AppDelegate : public engine::Application {
public:
    engine::SurfaceAttributes getSurfaceAttributes() const override;
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
};
