#include "engine/animation/TrackReader.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/math/HexColor.h"

namespace engine {

bool readJsonFile(const std::string& name, const std::function<void(const Json&)>& reader) {
    const auto text = files().read(name);
    if (!text) return false;
    try {
        reader(Json::parse(*text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true));
        return true;
    } catch (const Json::parse_error&) {
        // The parser's message quotes the offending bytes, which may be any noise.
    } catch (const std::exception& error) {
        logLine("%s", error.what());
    }
    reportBadFile(name);
    return false;
}

const Json& memberOf(const Json& object, const char* key) {
    static const Json kNull;
    const auto member = object.find(key);
    return member == object.end() ? kNull : *member;
}

void from_json(const Json& json, Vec2& point) {
    point = json.is_number() ? Vec2{json.get<float>(), json.get<float>()}
                             : Vec2{json.at(0).get<float>(), json.at(1).get<float>()};
}

void from_json(const Json& json, Rgba& color) {
    const auto parsed = parseHexColor(json.get<std::string>());
    if (!parsed) throw std::invalid_argument("not a colour: " + json.dump());
    color = *parsed;
}

}  // namespace engine
