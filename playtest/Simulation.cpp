/*
 * Runs the engine on a clock worked out from the number of frames and on random numbers from one
 * seeded generator, so that real time has no say in the play. The constructor puts these in place
 * before it opens the audio and starts the director; after that, time passes only through `step`.
 */
#include "playtest/Simulation.h"

#include <SDL.h>

#include "desktop/Package.h"
#include "engine/audio/Audio.h"
#include "engine/core/Environment.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

/// The simulated clock starts on a whole second: 2024-01-01 00:00 UTC.
constexpr std::chrono::seconds kStartOfTime{1'704'067'200};
constexpr long kMicrosecondsPerSecond = 1'000'000;
/// The game seeds draws from the clock's microseconds, so each seed sets the clock a little off.
constexpr long kGreatestClockOffset = 4'000;

}  // namespace

Simulation::Simulation(const Options& options)
    : window_(options.frame, Window::Mode::Offscreen, options.surface), seeds_(options.seed) {
    // Takes the first number from the generator, so the engine's own draws begin with the second.
    // The offset lies between 0 and 3999.
    const long offset = static_cast<long>(seeds_() % kGreatestClockOffset);
    // Like a real clock, it never reads the same twice.
    const auto clock = [this, offset] {
        // With an offset of 1500, the first three readings before any step are 1500, 1501 and 1502
        // microseconds past the start.
        return kStartOfTime +
               std::chrono::microseconds(offset + readingsInFrame_++ +
                                         frames_ * kMicrosecondsPerSecond / kStepsPerSecond);
    };
    setEnvironment({clock, [this] { return static_cast<std::uint32_t>(seeds_()); }});
    files().setPackageRoot(options.assets.empty() ? defaultPackageFolder() : options.assets);
    files().setWritablePath(dataFolder_.getPath());
    // Override priority beats an SDL_AUDIODRIVER set in the environment. It has to come before the
    // audio is opened, which is when SDL picks its driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audio().open();
    director().start(options.frame);
}

Simulation::~Simulation() {
    director().shutDown();
    audio().close();
    // The installed clock holds `this`, so it must be replaced before the object goes, but only
    // after the director has shut down.
    setEnvironment(systemEnvironment());
}

void Simulation::step() {
    ++frames_;
    readingsInFrame_ = 0;
    if (director().isAnimating()) {
        director().step();
    } else {
        // In the background, input is taken and dropped, or it would pile up and reach the game on
        // its return.
        director().getInput().take();
    }
}

void Simulation::draw() {
    director().draw(window_.getViewport(), window_.keepsPixels());
    renderer().finish();
}

Ref<Image> Simulation::capture() {
    draw();
    return renderer().readPixels({director().getVisibleSize(), window_.getViewport()});
}

void Simulation::touch(TouchPhase phase, Vec2 location, int finger) {
    director().getInput().addTouch(phase, finger, location);
}

double Simulation::getSeconds() const {
    return static_cast<double>(frames_) / kStepsPerSecond;
}
