/*
 * Turns ease names from data files into curves and blends colours channel by channel. `readTrack`
 * looks a name up once and stores the enum value in the key. `Track::sample` later asks
 * `applyEase` how much of the way is done and hands that share to `mix`.
 */
#include "engine/animation/Track.h"

#include <array>
#include <utility>

#include "engine/math/Easing.h"

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, KeyEase>, 9> kEaseNames{{
    {"smooth", KeyEase::Smooth},
    {"linear", KeyEase::Linear},
    {"in", KeyEase::In},
    {"out", KeyEase::Out},
    {"back", KeyEase::Back},
    {"windup", KeyEase::Windup},
    {"bounce", KeyEase::Bounce},
    {"elastic", KeyEase::Elastic},
    {"step", KeyEase::Step},
}};

/// A fall, then three hops, each half as long and so a quarter as high as the one before.
float bounce(float time) {
    // The fall takes 1 and the hops 1, 0.5 and 0.25, together 2.75. A time of 0.5 gives 1.375,
    // which is 0.375 into the first hop: 1 - 0.375 * 0.625, about 0.77.
    constexpr float kFallsInWhole = 2.75f;
    float elapsed = time * kFallsInWhole;
    if (elapsed < 1) return elapsed * elapsed;
    elapsed -= 1;
    for (const float hop : {1.0f, 0.5f, 0.25f}) {
        if (elapsed < hop) return 1 - elapsed * (hop - elapsed);
        elapsed -= hop;
    }
    return 1;
}

}  // namespace

std::optional<KeyEase> keyEaseNamed(std::string_view name) {
    for (const auto& [known, ease] : kEaseNames) {
        if (known == name) return ease;
    }
    return std::nullopt;
}

float applyEase(KeyEase ease, float time) {
    switch (ease) {
        case KeyEase::Smooth:
            return ease::sineInOut(time);
        case KeyEase::Linear:
            return time;
        case KeyEase::In:
            return ease::sineIn(time);
        case KeyEase::Out:
            return ease::sineOut(time);
        case KeyEase::Back:
            return ease::backOut(time);
        case KeyEase::Windup:
            return ease::backIn(time);
        case KeyEase::Bounce:
            return bounce(time);
        case KeyEase::Elastic:
            return ease::elasticOut(time);
        case KeyEase::Step:
            break;
    }
    // `sample` uses a key's ease only before the key's time, so a step holds the old value until
    // then.
    return time < 1 ? 0 : 1;
}

Rgba mix(Rgba from, Rgba to, float share) {
    const auto channel = [share](float a, float b) { return toByte(mix(a, b, share)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
            channel(from.a, to.a)};
}

}  // namespace engine
