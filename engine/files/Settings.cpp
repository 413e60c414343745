#include "engine/files/Settings.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonFile.h"

namespace engine::settings {
namespace {

/// Room for every switch that we keep many times over; a larger file is taken for a damaged one,
/// which it has to be, and never read.
constexpr std::size_t kMaxSettingsBytes = 4096;

std::string path() {
    return files().getWritablePath() + "settings.json";
}

Json load() {
    if (!files().exists(path())) return Json::object();
    const auto bytes = FileSystem::readPath(path(), kMaxSettingsBytes);
    auto stored = bytes ? parseJson(*bytes) : std::nullopt;
    if (stored && stored->is_object()) return std::move(*stored);
    reportBadFile(path());
    return Json::object();
}

Json& values() {
    static auto& instance = *new Json(load());
    return instance;
}

}  // namespace

bool getFlag(const std::string& key, bool fallback) {
    const auto value = values().find(key);
    return value != values().end() && value->is_boolean() ? value->get<bool>() : fallback;
}

void setFlag(const std::string& key, bool value) {
    values()[key] = value;
    files().write(path(), values().dump(2) + "\n");
}

void reload() {
    values() = load();
}

}  // namespace engine::settings
