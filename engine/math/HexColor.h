#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

/// Reads "#rrggbb" or "#rrggbbaa"; nothing for any other text.
std::optional<Rgba> parseHexColor(std::string_view text);

}  // namespace engine
