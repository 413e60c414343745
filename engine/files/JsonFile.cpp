#include "engine/files/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

/// Thrown from the parser's callback, which can refuse a value but not stop the parse.
struct TooLarge {};

/// The library's messages start with a tag such as "[json.exception.type_error.302] ", which
/// tells nobody anything about the file.
std::string withoutLibraryTag(std::string_view message) {
    if (message.starts_with("[json.exception.")) {
        const std::size_t end = message.find("] ");
        if (end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return std::string(message);
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
    // Refused as the parser opens each object or list, since copying or destroying a tree recurses
    // through all of it.
    int values = 0;
    const Json::parser_callback_t bounded = [&values](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        const bool counts =
            opens || event == Json::parse_event_t::key || event == Json::parse_event_t::value;
        if ((opens && depth >= kMaxJsonDepth) || (counts && ++values > kMaxJsonValues))
            throw TooLarge{};
        return true;
    };
    try {
        return Json::parse(text, bounded, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception&) {
        // Malformed, or a number too large. The message quotes the offending bytes, which may be
        // any noise.
    } catch (const TooLarge&) {
    }
    return std::nullopt;
}

bool readJsonFile(const std::string& name, const std::function<void(const Json&)>& reader) {
    const auto text = files().read(name, FileSystem::kMaxTextBytes);
    if (!text) return false;
    std::string why;
    if (const auto json = parseJson(*text)) {
        try {
            reader(*json);
            return true;
        } catch (const std::exception& error) {
            why = withoutLibraryTag(error.what());
        }
    }
    reportBadFile(name);
    if (!why.empty()) logLine("%s: %s", name.c_str(), why.c_str());
    return false;
}

bool readJsonFileQuietly(const std::string& name, const std::function<void(const Json&)>& reader) {
    if (!files().exists(name)) return false;
    const auto text = files().read(name, FileSystem::kMaxTextBytes);
    const auto json = text ? parseJson(*text) : std::nullopt;
    if (!json) return false;
    try {
        reader(*json);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

const Json& memberOf(const Json& object, const char* key) {
    static const Json kNull;
    const auto member = object.find(key);
    return member == object.end() ? kNull : *member;
}

}  // namespace engine
