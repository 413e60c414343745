/*
 * Reads the text pair by pair into bytes whose alpha starts opaque, so the short form needs no
 * branch.
 */
#include "engine/math/HexColor.h"

#include <array>
#include <charconv>

namespace engine {

std::optional<Rgba> parseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::array<std::uint8_t, 4> bytes{0, 0, 0, kOpaque};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const char* digits = text.data() + 1 + 2 * i;
        // Parsing stops early at a character that is no hex digit.
        if (std::from_chars(digits, digits + 2, bytes[i], 16).ptr != digits + 2)
            return std::nullopt;
    }
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace engine
