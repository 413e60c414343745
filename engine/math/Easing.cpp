#include "engine/math/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Makes a back easing leave its way by a tenth.
constexpr float kOvershoot = 1.70158f;
constexpr float kSpringPeriod = 0.3f;

float drawBack(float time, float overshoot) {
    return time * time * ((overshoot + 1) * time - overshoot);
}

/// The curve over the first half of the time and its mirror image over the second.
template <class Curve>
float bothEnds(float time, Curve curve) {
    return time < 0.5f ? curve(2 * time) / 2 : 1 - curve(2 - 2 * time) / 2;
}

}  // namespace

Easing inOut(float rate) {
    return [rate](float time) {
        return bothEnds(time, [rate](float half) { return std::pow(half, rate); });
    };
}

float sineIn(float time) {
    return 1 - sineOut(1 - time);
}
float sineOut(float time) {
    return std::sin(time * kPi / 2);
}
float sineInOut(float time) {
    return bothEnds(time, sineIn);
}
float backIn(float time) {
    return drawBack(time, kOvershoot);
}
float backOut(float time) {
    return 1 - backIn(1 - time);
}

float backInOut(float time) {
    // Each half covers only half the way, so it needs more pull to leave it by a tenth.
    constexpr float kHalfWayOvershoot = kOvershoot * 1.525f;
    return bothEnds(time, [](float half) { return drawBack(half, kHalfWayOvershoot); });
}

float elasticOut(float time) {
    if (time >= 1) return 1;
    return 1 - std::exp2(-10 * time) * std::cos(2 * kPi * time / kSpringPeriod);
}

}  // namespace engine::ease
