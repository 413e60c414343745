#include "engine/files/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

struct NestedTooDeeply {};

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    // Refused as the parser opens each object or list, since copying or destroying a tree recurses
    // through all of it.
    const Json::parser_callback_t bounded = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) throw NestedTooDeeply{};
        return true;
    };
    try {
        return Json::parse(text, bounded, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception&) {
        // Malformed, or a number too large. The message quotes the offending bytes, which may be
        // any noise.
    } catch (const NestedTooDeeply&) {
    }
    return std::nullopt;
}

bool readJsonFile(const std::string& name, const std::function<void(const Json&)>& reader) {
    const auto text = files().read(name);
    if (!text) return false;
    if (const auto json = parseJson(*text)) {
        try {
            reader(*json);
            return true;
        } catch (const std::exception& error) {
            logLine("%s", error.what());
        }
    }
    reportBadFile(name);
    return false;
}

const Json& memberOf(const Json& object, const char* key) {
    static const Json kNull;
    const auto member = object.find(key);
    return member == object.end() ? kNull : *member;
}

}  // namespace engine
