#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "engine/events/EventBus.h"
#include "playtest/FrameHashes.h"
#include "playtest/FrameTimer.h"
#include "playtest/Simulation.h"

/// One run of the real game in a simulation, from its splash on, reporting all that happens.
class Session {
public:
    struct Options {
        engine::Size frame{640, 960};
        std::uint32_t seed = 1;
        std::string assets;
        bool drawsFrames = true;
        bool timesFrames = false;
        FrameHashes::Options hashes;
    };
    /// Gets the simulated time, the kind of event and its value.
    using Listener = std::function<void(double, const char*, const nlohmann::ordered_json&)>;
    /// Thrown by `runFrame` once the game has ended itself.
    struct Quit {};

    Session(const Options& options, Listener listener);
    ~Session();

    void runFrame();
    void wait(float seconds);
    /// Runs frames until the condition holds; throws `std::runtime_error` if it never does.
    void waitUntil(const std::string& what, const std::function<bool()>& condition);
    void setInBackground(bool inBackground);
    void report(const char* kind, const nlohmann::ordered_json& value);

    Simulation& getSimulation() { return *simulation_; }

private:
    void advance();

    Listener listener_;
    bool drawsFrames_;
    bool inBackground_ = false;
    std::optional<Simulation> simulation_;
    std::optional<FrameTimer> timer_;
    FrameHashes hashes_;
    engine::Subscription analytics_;
    engine::Weak<engine::Scene> lastScene_;
};
