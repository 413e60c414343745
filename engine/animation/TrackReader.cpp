/*
 * Lets `json.get` and `json.value` produce points and colours, and throws on values that don't
 * fit.
 */
#include "engine/animation/TrackReader.h"

#include "engine/math/HexColor.h"

namespace engine {

void from_json(const Json& json, Vec2& point) {
    // A lone 2 reads as {2, 2}; `at` throws when a list is too short.
    point = json.is_number() ? Vec2{json.get<float>(), json.get<float>()}
                             : Vec2{json.at(0).get<float>(), json.at(1).get<float>()};
}

void from_json(const Json& json, Rgba& color) {
    const auto parsed = parseHexColor(json.get<std::string>());
    if (!parsed) throw std::invalid_argument("not a colour: " + json.dump());
    color = *parsed;
}

}  // namespace engine
