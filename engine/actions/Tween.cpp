/*
 * Turns elapsed time into a share of the way and passes it to the step function that the plan
 * made.
 */
#include "engine/actions/Tween.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Tween::start(Node& target) {
    elapsed_ = 0;
    // Planning afresh at each start lets a repeated tween set out from where the target is now.
    step_ = plan_(target);
}

std::optional<float> Tween::advance(const Playback& /*playback*/, float seconds) {
    elapsed_ += seconds;
    if (hasElapsed(elapsed_, duration_)) {
        // Bypasses the easing, so the end is exact whatever the curve gives. A 0.5 s tween that
        // reaches 0.58 s hands back 0.08 s.
        step_(1);
        return std::clamp(static_cast<float>(elapsed_ - duration_), 0.0f, seconds);
    }
    const auto time = static_cast<float>(elapsed_ / duration_);
    step_(easing_ ? easing_(time) : time);
    return std::nullopt;
}

}  // namespace engine
