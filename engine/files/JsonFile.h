#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// For the engine's file readers only: include it from source files, never from a header.

namespace engine {

/// Objects keep the file's order.
using Json = nlohmann::ordered_json;

/// Deeper than any of our files, and shallow enough for anything that walks or copies a tree.
inline constexpr int kMaxJsonDepth = 100;

/// Parses JSON that may hold comments. Nothing for text that is malformed or nested more deeply
/// than `kMaxJsonDepth`, which is refused while it is read, before any tree is that deep.
std::optional<Json> parseJson(std::string_view text);

/// Parses a file and hands it to `reader`, which throws on whatever it can't use. A file that is
/// missing, malformed or refused is reported, and the answer is false.
bool readJsonFile(const std::string& name, const std::function<void(const Json&)>& reader);

/// The member under `key`, or null when there is none; null has no elements and no items.
const Json& memberOf(const Json& object, const char* key);

}  // namespace engine
