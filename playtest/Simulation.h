#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "desktop/Window.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "playtest/TemporaryFolder.h"

/// The engine with no window or sound card, fresh settings and a simulated clock. There can be one
/// to a process.
class Simulation {
public:
    struct Options {
        engine::Size frame{640, 960};
        std::uint32_t seed = 1;
        /// Empty for the package beside the executable.
        std::string assets;
        engine::SurfaceAttributes surface;
    };

    explicit Simulation(const Options& options);
    ~Simulation();

    /// One frame's time passes; the world advances unless it is in the background.
    void step();
    void draw();
    /// Draws, and reads the frame back.
    engine::Ref<engine::Image> capture();
    /// Input for the next step, at a world point.
    void touch(engine::TouchPhase phase, engine::Vec2 location, int finger = 0);

    engine::Rect getViewport() const { return window_.getViewport(); }
    long getFrameCount() const { return frames_; }
    double getSeconds() const;

private:
    TemporaryFolder dataFolder_;
    Window window_;
    std::mt19937 seeds_;
    long frames_ = 0;
    long readingsInFrame_ = 0;
};
