/*
 * Plays clips on the nodes they animate, one at a time. Starting a clip shows its first frame and
 * schedules `advance`, which moves the time on, samples the channels and, at the end, loops or
 * stops. `playing_` points into `clips_` or at the shared empty clip, so the clips must stay where
 * they are while one plays.
 */
#include "engine/ui/Timeline.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr const char* kTimerKey = "play";
// Stands for a clip that isn't found; it has no channels, so playing it moves no node.
const Timeline::Clip kEmptyClip;

}  // namespace

Timeline::Timeline(Node& host, std::vector<Clip> clips) : host_(&host), clips_(std::move(clips)) {}

void Timeline::play(const std::string& name, bool loop) {
    start(clipNamed(name), loop);
}

void Timeline::playFromStart(bool loop) {
    start(firstClip(), loop);
}

void Timeline::pauseAtStart() {
    stop();
    show(firstClip(), 0);
}

void Timeline::showStartOf(const std::string& name) {
    show(clipNamed(name), 0);
}

const Timeline::Clip& Timeline::clipNamed(const std::string& name) const {
    const auto clip = std::ranges::find(clips_, name, &Clip::name);
    return clip == clips_.end() ? kEmptyClip : *clip;
}

const Timeline::Clip& Timeline::firstClip() const {
    return clips_.empty() ? kEmptyClip : clips_.front();
}

void Timeline::start(const Clip& clip, bool loop) {
    // A clip that was to play once is brought to its last frame before another takes over, so its
    // nodes end up where it would have left them. A looping one is left as it is.
    if (playing_ && !looping_) show(*playing_, playing_->duration);
    playing_ = &clip;
    // A clip without length can't loop, as subtracting its duration would never take the time
    // back.
    looping_ = loop && clip.duration > 0;
    time_ = 0;
    show(clip, 0);
    scheduler().schedule(this, kTimerKey, 0, [this](float seconds) { advance(seconds); });
}

void Timeline::stop() {
    playing_ = nullptr;
    scheduler().unschedule(this, kTimerKey);
}

void Timeline::advance(float seconds) {
    const Clip& clip = *playing_;
    time_ += seconds;
    if (!hasElapsed(time_, clip.duration)) return show(clip, static_cast<float>(time_));

    show(clip, clip.duration);
    if (looping_) {
        // The excess is carried over to keep loops in step: with a duration of 1, a time of 1.02
        // goes on from 0.02.
        time_ -= clip.duration;
    } else {
        stop();
    }
    // The callback runs last and from a copy, so that it may start another clip or be replaced
    // meanwhile.
    if (const auto callback = onLastFrame_) callback();
}

void Timeline::show(const Clip& clip, float time) {
    for (const Channel& channel : clip.channels) {
        if (channel.node) show(channel, time);
    }
}

void Timeline::show(const Channel& channel, float time) {
    Node& node = *channel.node;
    if (!channel.offset.empty()) {
        const Vec2 offset = channel.offset.sample(time);
        // The last offset is taken off before the new one is added, which keeps the position the
        // layout gave. A node at x = 100 whose offset goes from 10 to 25 moves from 110 to 125.
        // Clips share the record, so their offsets don't add up.
        node.setPosition(node.getPosition() - std::exchange(offsets_[&node], offset) + offset);
    }
    if (!channel.scale.empty()) {
        const Vec2 scale = channel.scale.sample(time);
        node.setScale(scale.x, scale.y);
    }
    if (!channel.rotation.empty()) node.setRotation(channel.rotation.sample(time));
    if (!channel.opacity.empty()) node.setOpacity(toByte(channel.opacity.sample(time)));
    if (!channel.visible.empty()) {
        const bool* visible = channel.visible.current(time);
        // While no key is current, the first key's value holds.
        node.setVisible(visible ? *visible : channel.visible.keys.front().value);
    }
}

}  // namespace engine
