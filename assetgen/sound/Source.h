#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen::sound {

/// A piece of one of the files in assets/sound/; docs/sound.md describes them.
using Source = nlohmann::json;

/// Throws if the object has any other key, which is most likely a misspelt one.
void allowKeys(const Source& object, std::initializer_list<std::string_view> keys);

/// The entry that a shelf of the studio ("instruments", "bands", "speakers") has under a name.
const Source& lookUp(const Source& studio, const std::string& shelf, const std::string& name);

/// The entries of a list, or a single value as a list of one.
template <typename T>
std::vector<T> oneOrMany(const Source& value) {
    return value.is_array() ? value.get<std::vector<T>>() : std::vector<T>{value.get<T>()};
}

}  // namespace assetgen::sound
