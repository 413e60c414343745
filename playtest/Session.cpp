/*
 * Runs the game frame by frame and passes what it does to a single listener. The constructor
 * builds the simulation, hooks into log, audio and analytics, and launches the game. From then on
 * `wait` and `waitUntil` go through `runFrame`, which calls `advance` to step, draw and look for a
 * new scene, and throws `Quit` once the game has ended. Every report is stamped with the simulated
 * time, so `simulation_` must exist whenever a hook may fire.
 */
#include "playtest/Session.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "framework/services/Analytics.h"
#include "playtest/Inspection.h"

using namespace engine;

namespace {

constexpr int kPatienceSeconds = 20;

}  // namespace

Session::Session(const Options& options, Listener listener)
    : listener_(std::move(listener)), drawsFrames_(options.drawsFrames), hashes_(options.hashes) {
    // The game comes before the simulation because the offscreen window is made with the surface
    // attributes it asks for.
    Application& game = createApplication();
    simulation_.emplace(Simulation::Options{options.frame, options.seed, options.assets,
                                            game.getSurfaceAttributes()});
    setLogSink([this](LogKind kind, const std::string& text) {
        // A missing file is reported twice, first as "missing" and then as an ordinary log entry.
        if (kind == LogKind::MissingFile) report("missing", text);
        report("log", describe(kind, text));
    });
    audio().setObserver([this](Audio::Kind kind, const std::string& name) {
        report(kind == Audio::Kind::Music ? "music" : "sound", name);
    });
    analytics_ = events().subscribe(Analytics::kScreenEvent, [this](const CustomEvent& event) {
        report("analytics", *static_cast<const std::string*>(event.userData));
    });

    std::chrono::system_clock::time_point firstFrame;
    const auto launch = [&] {
        if (!game.onLaunch()) throw std::runtime_error("the game did not start");
        advance();
        // Taken inside the launch, so that what the timer does after measuring it is not counted.
        firstFrame = std::chrono::system_clock::now();
    };
    if (!options.timesFrames) {
        launch();
        return;
    }
    timer_.emplace(simulation_->getViewport(),
                   [this](const nlohmann::ordered_json& visit) { report("timing", visit); });
    timer_->measure(launch);
    // By the wall clock, so that whoever started the program can tell how long it took.
    report("first_frame",
           std::chrono::duration<double, std::milli>(firstFrame.time_since_epoch()).count());
}

Session::~Session() {
    // The timer's callback goes through `report`, so its last visit must end while the simulation
    // still exists. The log and audio hooks also lead there and are replaced before the reset.
    if (timer_) timer_->endVisit();
    // What the scenes say as they are torn down is no part of the play.
    setLogSink([](LogKind, const std::string&) {});
    audio().setObserver({});
    simulation_.reset();
    setLogSink({});
}

void Session::advance() {
    simulation_->step();
    // Nothing is drawn or hashed while the director is not animating.
    if (drawsFrames_ && director().isAnimating()) {
        simulation_->draw();
        if (hashes_.isWanted())
            hashes_.add(simulation_->getFrameCount(), simulation_->getViewport());
    }
    // A new scene is reported only when its transition is over, and once for as long as it stays.
    if (Scene* scene = director().getRunningScene();
        scene != lastScene_ && !director().isInTransition()) {
        lastScene_ = scene;
        report("scene", sceneClassOf(*scene));
    }
}

void Session::runFrame() {
    // Frames spent in the background are left out of the timing.
    if (timer_ && !inBackground_) {
        timer_->measure([this] { advance(); });
    } else {
        advance();
    }
    if (!director().hasEnded()) return;
    report("quit", nullptr);
    throw Quit{};
}

void Session::wait(float seconds) {
    // Rounds to the nearest whole frame; less than half a step, or a negative time, runs none.
    for (long frame = std::lround(seconds * kStepsPerSecond); frame > 0; --frame) runFrame();
}

void Session::waitUntil(const std::string& what, const std::function<bool()>& condition) {
    // The condition is tested before the first frame, so one that already holds costs no time. The
    // limit counts simulated seconds, not real ones.
    for (int frame = 0; !condition(); ++frame) {
        if (frame == kPatienceSeconds * kStepsPerSecond) {
            throw std::runtime_error(format("waited %d s for %s", kPatienceSeconds, what.c_str()));
        }
        runFrame();
    }
}

void Session::setInBackground(bool inBackground) {
    // Asking for the state it is already in does nothing, so the game never hears the same change
    // twice in a row.
    if (std::exchange(inBackground_, inBackground) == inBackground) return;
    if (inBackground) {
        createApplication().onBackground();
    } else {
        createApplication().onForeground();
    }
}

void Session::report(const char* kind, const nlohmann::ordered_json& value) {
    listener_(simulation_->getSeconds(), kind, value);
}
