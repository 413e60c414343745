#include "playtest/FrameTimer.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FadeTransition.h"
#include "playtest/Inspection.h"

using namespace engine;

namespace {

constexpr int kYardstickFrames = 60;

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[static_cast<std::size_t>(std::ceil(share * values.size())) - 1];
}

double rounded(double value) {
    return std::round(value * 100) / 100;
}

/// The median time of one blended, textured quad over the whole frame.
double measureScreen(const Rect& viewport) {
    const Size size = viewport.size;
    const Material material{make<Texture>(
        Image(static_cast<int>(size.width), static_cast<int>(size.height), {200, 100, 50, 128}))};
    const Quad quad = makeQuad({}, {{}, size}, {0, 0, 1, 1}, premultiplied(kWhite, 1));
    std::vector<double> times;
    for (int frame = 0; frame < kYardstickFrames; ++frame) {
        times.push_back(millisecondsOf([&] {
            renderer().drawInto({size, viewport}, [&] { renderer().drawQuad(material, quad); });
            renderer().finish();
        }));
    }
    return percentile(times, 0.5);
}

double residentMegabytes() {
    constexpr double kMegabyte = 1024 * 1024;
    double totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

/// The scene that is running or being faded in.
Scene* destination() {
    Scene* running = director().getRunningScene();
    const auto* fade = dynamic_cast<FadeTransition*>(running);
    return fade ? fade->getIncoming() : running;
}

}  // namespace

FrameTimer::FrameTimer(const Rect& viewport, Report report)
    : report_(std::move(report)), screenMs_(measureScreen(viewport)) {}

void FrameTimer::measure(const std::function<void()>& frame) {
    const double milliseconds = millisecondsOf(frame);
    if (Scene* scene = destination(); scene && scene != scene_) {
        endVisit();
        scene_ = scene;
        sceneClass_ = sceneClassOf(*scene);
        buildMs_ = milliseconds;
    } else {
        frameMs_.push_back(milliseconds);
    }
    residentMb_ = std::max(residentMb_, residentMegabytes());
}

void FrameTimer::endVisit() {
    if (sceneClass_.empty()) return;
    report_({{"scene", std::exchange(sceneClass_, {})},
             {"frames", frameMs_.size()},
             {"build_ms", rounded(buildMs_)},
             {"median_ms", rounded(percentile(frameMs_, 0.5))},
             {"p99_ms", rounded(percentile(frameMs_, 0.99))},
             {"max_ms", rounded(percentile(frameMs_, 1))},
             {"screen_ms", rounded(screenMs_)},
             {"rss_mb", rounded(std::exchange(residentMb_, 0))}});
    frameMs_.clear();
}
