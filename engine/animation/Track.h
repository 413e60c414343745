#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

/// How a value travels to a key; see docs/formats/keys.md.
enum class KeyEase { Smooth, Linear, In, Out, Back, Windup, Bounce, Elastic, Step };

std::optional<KeyEase> keyEaseNamed(std::string_view name);
/// The share of the way that is done after a share of the time.
float applyEase(KeyEase ease, float time);

inline float mix(float from, float to, float share) {
    return std::lerp(from, to, share);
}
inline Vec2 mix(Vec2 from, Vec2 to, float share) {
    return lerp(from, to, share);
}
Rgba mix(Rgba from, Rgba to, float share);

/// One property over time: the keys of an armature, a skeleton or a layout's timeline.
template <class T>
struct Track {
    struct Key {
        float time = 0;
        T value{};
        KeyEase ease = KeyEase::Smooth;
    };

    /// In order of time.
    std::vector<Key> keys;

    bool empty() const { return keys.empty(); }
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }

    /// The eased value, held before the first key and after the last; `rest` without any keys.
    T sample(float time, T rest = {}) const {
        if (keys.empty()) return rest;
        const auto next = firstAfter(time);
        if (next == keys.begin()) return next->value;
        const Key& last = *std::prev(next);
        if (next == keys.end()) return last.value;
        const float share = (time - last.time) / (next->time - last.time);
        return mix(last.value, next->value, applyEase(next->ease, share));
    }

    /// For values that switch: that of the last key reached, or null before the first.
    const T* current(float time) const {
        const auto next = firstAfter(time);
        return next == keys.begin() ? nullptr : &std::prev(next)->value;
    }

private:
    auto firstAfter(float time) const {
        return std::ranges::upper_bound(keys, time, {}, &Key::time);
    }
};

/// The time of the last key of any of the tracks.
template <class... Values>
float endTimeOf(const Track<Values>&... tracks) {
    return std::max({tracks.endTime()...});
}

}  // namespace engine
