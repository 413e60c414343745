#include "engine/files/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine::settings {
namespace {

using nlohmann::json;

std::string path() {
    return files().getWritablePath() + "settings.json";
}

json load() {
    if (!files().exists(path())) return json::object();
    json stored = json::parse(files().read(path()).value_or("{}"), nullptr, false);
    if (stored.is_object()) return stored;
    reportBadFile(path());
    return json::object();
}

json& values() {
    static auto& instance = *new json(load());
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
