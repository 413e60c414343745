#pragma once

#include <stdexcept>
#include <string>

#include "engine/animation/Track.h"
#include "engine/files/JsonFile.h"

// For the engine's file readers only: include it from source files, never from a header.

namespace engine {

/// `[x, y]`, or one number for both.
void from_json(const Json& json, Vec2& point);
/// "#rrggbb" or "#rrggbbaa".
void from_json(const Json& json, Rgba& color);

/// Reads a list of `[seconds, value]` or `[seconds, value, "ease"]`; null gives no keys.
template <class T, class Convert>
Track<T> readTrack(const Json& keys, Convert convert) {
    Track<T> track;
    for (const Json& key : keys) {
        const auto ease =
            key.size() > 2 ? keyEaseNamed(key.at(2).get<std::string>()) : KeyEase::Smooth;
        if (!ease) throw std::invalid_argument("unknown ease " + key.at(2).dump());
        const float time = key.at(0).get<float>();
        if (time < track.endTime()) throw std::invalid_argument("keys out of order " + key.dump());
        track.keys.push_back({time, convert(key.at(1)), *ease});
    }
    return track;
}

template <class T>
Track<T> readTrack(const Json& keys) {
    return readTrack<T>(keys, [](const Json& value) { return value.get<T>(); });
}

}  // namespace engine
