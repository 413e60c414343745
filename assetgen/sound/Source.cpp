/*
 * Checks keys and names in parsed JSON, so that a misspelling ends in an error that quotes it.
 */
#include "assetgen/sound/Source.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen::sound {

void allowKeys(const Source& object, std::initializer_list<std::string_view> keys) {
    for (const auto& item : object.items()) {
        if (std::ranges::find(keys, item.key()) == keys.end()) {
            throw std::runtime_error("unknown key \"" + item.key() + "\"");
        }
    }
}

// The result refers into `studio`, which must outlive it. A missing shelf throws the JSON
// library's own exception.
const Source& lookUp(const Source& studio, const std::string& shelf, const std::string& name) {
    const Source& entries = studio.at(shelf);
    if (!entries.contains(name)) {
        throw std::runtime_error("there is no \"" + name + "\" among the " + shelf);
    }
    return entries.at(name);
}

}  // namespace assetgen::sound
