#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

/// Measures frames and sums them up for each visit of a scene. A visit runs from the frame that
/// builds the scene, whose time is counted apart, to the frame that builds the next. Between frames
/// it times a yardstick, so that both feel the same load on the machine.
class FrameTimer {
public:
    using Report = std::function<void(const nlohmann::ordered_json&)>;

    FrameTimer(const engine::Rect& viewport, Report report);

    /// Runs a frame and books its time.
    void measure(const std::function<void()>& frame);
    /// Reports the visit that is under way.
    void endVisit();

private:
    /// A blended, textured quad over a picture of the frame's size, which leaves the screen as the
    /// frame left it.
    struct Yardstick {
        std::shared_ptr<engine::Framebuffer> target;
        engine::Material material;
        engine::Quad quad;
    };

    void timeYardstick();

    Report report_;
    engine::Rect viewport_;
    /// Made when it is first timed, so that it doesn't delay the first frame.
    std::optional<Yardstick> yardstick_;
    double framePixels_;
    int framesToYardstick_ = 0;
    std::vector<double> screenMs_;
    engine::Weak<engine::Scene> scene_;
    std::string sceneClass_;
    double buildMs_ = 0;
    /// What the yardstick's pictures hold, which the game doesn't: it is left out of the resident
    /// figures.
    double yardstickMb_ = 0;
    /// The highest resident after a frame, and the highest at any moment (the high-water mark).
    double residentMb_ = 0;
    double peakMb_ = 0;
    /// The longest frame that built a scene or ran while a fade was under way.
    double changeMs_ = 0;
    std::vector<double> frameMs_;
    /// In screens, for every frame of the visit, the building one included.
    std::vector<double> screens_;
    std::vector<double> blendedScreens_;
    std::vector<double> opaqueScreens_;
    std::vector<double> changedScreens_;
};
