/*
 * Times each frame from outside, together with its memory and the pixels it drew, and collects the
 * figures until another scene takes over. `measure` notices that change by comparing the
 * destination scene with the one it remembers; it then has `endVisit` report and empty the old
 * figures before the building frame is booked to the new visit. The yardstick is drawn after a
 * frame's figures are taken, so its cost stays out of them. The last visit has no successor, so
 * the caller must end it with `endVisit`.
 */
#include "playtest/FrameTimer.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FadeTransition.h"
#include "playtest/Inspection.h"

using namespace engine;

namespace {

/// The yardstick is timed after every so many frames, and after the first of each visit.
constexpr int kFramesPerYardstick = 10;

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Nearest rank: the smallest value that at least this share of the values don't exceed. Of 10
// values, a share of 0.5 takes index ceil(5) - 1 = 4, the fifth smallest, and 1 takes the largest.
// The share must be above 0, or the index would fall below the first value. The vector is a copy,
// so sorting leaves the caller's order alone.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[static_cast<std::size_t>(std::ceil(share * values.size())) - 1];
}

double rounded(double value) {
    return std::round(value * 100) / 100;
}

constexpr double kMegabyte = 1024 * 1024;

double residentMegabytes() {
    double totalPages = 0, residentPages = 0;
    // The first two fields are the total and the resident size, both in pages, hence the factor of
    // the page size below.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

/// Starts the process's high-water mark of resident memory again from what it holds now.
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The highest resident since the last reset, which sees what a frame takes and lets go of within
/// itself: the resident size after the frame doesn't.
double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The line gives kibibytes. `stod` skips the blanks before the number and stops at the
        // unit, so "204800 kB" becomes 200.
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) * 1024 / kMegabyte;
    }
    return 0;
}

/// The scene that is running or being faded in.
Scene* destination() {
    // With no running scene the cast yields null too, and so does the function.
    Scene* running = director().getRunningScene();
    const auto* fade = dynamic_cast<FadeTransition*>(running);
    return fade ? fade->getIncoming() : running;
}

}  // namespace

FrameTimer::FrameTimer(const Rect& viewport, Report report)
    : report_(std::move(report)),
      viewport_(viewport),
      framePixels_(static_cast<double>(viewport.size.width) * viewport.size.height) {}

void FrameTimer::measure(const std::function<void()>& frame) {
    // The result is dropped: this call only keeps what was drawn since the last frame, such as the
    // yardstick, out of this frame's count.
    renderer().takePixelCount();
    resetPeakResident();
    // Asked before the frame as well as after it, since a fade may end within the frame and would
    // then go unnoticed.
    const bool fadedBefore = director().isInTransition();
    const std::uint64_t scenesBefore = Scene::getBuiltCount();
    const double milliseconds = millisecondsOf(frame);
    const PixelCount pixels = renderer().takePixelCount();
    // During a fade the destination is already the incoming scene, so the new visit starts with
    // the fade and not after it.
    const bool builds = destination() && destination() != scene_;
    if (builds) {
        endVisit();
        scene_ = destination();
        sceneClass_ = sceneClassOf(*scene_);
        buildMs_ = milliseconds;
        // Zero makes the check at the end time the yardstick right after this frame.
        framesToYardstick_ = 0;
    } else {
        // The building frame is left out here, so it affects neither the median nor the frame
        // count.
        frameMs_.push_back(milliseconds);
    }
    // The loading screen builds the scene to come while it waits.
    const bool buildsAhead = Scene::getBuiltCount() != scenesBefore;
    if (builds || buildsAhead || fadedBefore || director().isInTransition()) {
        changeMs_ = std::max(changeMs_, milliseconds);
    }
    // The yardstick's share is subtracted because its pictures stay resident; it is 0 until they
    // exist.
    peakMb_ = std::max(peakMb_, peakResidentMegabytes() - yardstickMb_);
    // Drawn pixels over the frame's area: 50,000 pixels in a frame of 100 by 200 make 2.5 screens.
    screens_.push_back(pixels.total() / framePixels_);
    blendedScreens_.push_back(pixels.blended / framePixels_);
    opaqueScreens_.push_back(pixels.opaque / framePixels_);
    changedScreens_.push_back(pixels.changed / framePixels_);
    residentMb_ = std::max(residentMb_, residentMegabytes() - yardstickMb_);
    // Compares before it counts down. From 9, the next nine frames pass and the tenth finds 0, so
    // the yardstick runs every tenth frame.
    if (framesToYardstick_-- == 0) {
        timeYardstick();
        framesToYardstick_ = kFramesPerYardstick - 1;
    }
}

void FrameTimer::timeYardstick() {
    const Size size = viewport_.size;
    if (!yardstick_) {
        // The alpha of 128 makes the picture translucent, so the quad really has to be blended.
        const Image picture(static_cast<int>(size.width), static_cast<int>(size.height),
                            {200, 100, 50, 128});
        yardstick_ = {std::make_shared<Framebuffer>(picture.getWidth(), picture.getHeight(), false),
                      {make<Texture>(picture)},
                      makeQuad({}, {{}, size}, {0, 0, 1, 1}, premultiplied(kWhite, 1))};
        // Its target and its texture, each of the frame's size, are resident from now on.
        yardstickMb_ = 2 * static_cast<double>(picture.getPixels().size_bytes()) / kMegabyte;
    }
    screenMs_.push_back(millisecondsOf([&] {
        renderer().drawInto(yardstick_->target->getTarget(),
                            [&] { renderer().drawQuad(yardstick_->material, yardstick_->quad); });
        // Inside the timed work, so that drawing still pending is counted too.
        renderer().finish();
    }));
}

void FrameTimer::endVisit() {
    // Empty before the first scene and after a report, so a repeated call reports nothing.
    if (sceneClass_.empty()) return;
    // The exchanges reset the single figures while they are read; the lists are emptied
    // afterwards, because several entries read the same list. A visit of one frame has no frame
    // times, and its percentiles are 0.
    report_({{"scene", std::exchange(sceneClass_, {})},
             {"frames", frameMs_.size()},
             {"build_ms", rounded(buildMs_)},
             {"median_ms", rounded(percentile(frameMs_, 0.5))},
             {"p99_ms", rounded(percentile(frameMs_, 0.99))},
             {"max_ms", rounded(percentile(frameMs_, 1))},
             {"screen_ms", rounded(percentile(screenMs_, 0.5))},
             {"rss_mb", rounded(std::exchange(residentMb_, 0))},
             {"median_screens", rounded(percentile(screens_, 0.5))},
             {"max_screens", rounded(percentile(screens_, 1))},
             {"median_blended_screens", rounded(percentile(blendedScreens_, 0.5))},
             {"median_opaque_screens", rounded(percentile(opaqueScreens_, 0.5))},
             {"peak_mb", rounded(std::exchange(peakMb_, 0))},
             {"change_max_ms", rounded(std::exchange(changeMs_, 0))},
             {"median_changed_screens", rounded(percentile(changedScreens_, 0.5))}});
    for (auto* values :
         {&frameMs_, &screenMs_, &screens_, &blendedScreens_, &opaqueScreens_, &changedScreens_}) {
        values->clear();
    }
}
