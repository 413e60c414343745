#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/animation/Track.h"

// For the engine's file readers only: include it from source files, never from a header.

namespace engine {

/// Objects keep the file's order.
using Json = nlohmann::ordered_json;

/// Parses a file and hands it to `reader`, which throws on whatever it can't use. A file that is
/// missing, malformed or refused is reported, and the answer is false.
bool readJsonFile(const std::string& name, const std::function<void(const Json&)>& reader);

/// The member under `key`, or null when there is none; null has no elements and no items.
const Json& memberOf(const Json& object, const char* key);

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
