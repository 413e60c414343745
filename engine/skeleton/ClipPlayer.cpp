/*
 * Rebuilds the whole pose from rest at each step: every lane moves on in time, and its clip is
 * applied in ascending track order, so that higher tracks overwrite lower ones. One fade serves
 * all tracks, so replacing a clip on any of them blends the whole figure from the pose last shown.
 * Clips are held by pointer and must outlive their use here.
 */
#include "engine/skeleton/ClipPlayer.h"

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kCrossFadeSeconds = 0.2f;

}  // namespace

ClipPlayer::ClipPlayer(const SkeletonData& data)
    : rest_(SkeletonPose::atRest(data)), pose_(rest_) {}

void ClipPlayer::set(int track, const SkeletonClip& clip, bool loops) {
    Lane& lane = lanes_[track];
    lane.queue.clear();
    start(lane, {&clip, loops});
    advance(0);
}

void ClipPlayer::queue(int track, const SkeletonClip& clip, bool loops, float delay) {
    lanes_[track].queue.push_back({&clip, loops, delay});
    advance(0);
}

const SkeletonClip* ClipPlayer::getClip(int track) const {
    const auto lane = lanes_.find(track);
    return lane == lanes_.end() ? nullptr : lane->second.current.clip;
}

void ClipPlayer::start(Lane& lane, const Entry& entry) {
    if (lane.current.clip) beginFade();
    lane.current = entry;
    lane.time = 0;
}

void ClipPlayer::beginFade() {
    fadeFrom_ = pose_;
    fadeLeft_ = kCrossFadeSeconds;
}

void ClipPlayer::advance(float seconds) {
    fadeLeft_ = std::max(fadeLeft_ - seconds, 0.0f);
    // Built aside, because a lane that starts a clip below still needs the last shown pose in
    // `pose_` to fade from.
    SkeletonPose pose = rest_;
    for (auto& [track, lane] : lanes_) {
        advance(lane, seconds);
        if (lane.current.clip) pose.apply(*lane.current.clip, lane.time);
    }
    if (fadeLeft_ > 0) {
        pose.blendFrom(fadeFrom_, applyEase(KeyEase::Smooth, 1 - fadeLeft_ / kCrossFadeSeconds));
    }
    pose_ = std::move(pose);
}

void ClipPlayer::advance(Lane& lane, float seconds) {
    const Entry current = lane.current;
    const float duration = current.clip ? current.clip->duration : 0;
    // Taken before the time moves on, so the step that reaches the end uses up none of the next
    // clip's delay.
    const bool hadEnded = current.loops || hasElapsed(lane.time, duration);
    lane.time += seconds;
    if (current.loops && duration > 0) lane.time = std::fmod(lane.time, duration);
    if (!hadEnded || lane.queue.empty()) return;

    lane.queue.front().delay -= seconds;
    if (!hasElapsed(0, lane.queue.front().delay)) return;
    const Entry next = lane.queue.front();
    lane.queue.pop_front();
    if (!(current.loops && next.loops && current.clip == next.clip)) start(lane, next);
}

}  // namespace engine
