#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

/// Measures frames and sums them up for each visit of a scene. A visit runs from the frame that
/// builds the scene, which is counted apart, to the frame that builds the next.
class FrameTimer {
public:
    using Report = std::function<void(const nlohmann::ordered_json&)>;

    FrameTimer(const engine::Rect& viewport, Report report);

    /// Runs a frame and books its time.
    void measure(const std::function<void()>& frame);
    /// Reports the visit that is under way.
    void endVisit();

private:
    Report report_;
    double screenMs_;
    engine::Weak<engine::Scene> scene_;
    std::string sceneClass_;
    double buildMs_ = 0;
    double residentMb_ = 0;
    std::vector<double> frameMs_;
};
