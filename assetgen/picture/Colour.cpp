/*
 * Reads, writes and shifts colours held as doubles. Only `hex` clamps and rounds to bytes, so a
 * chain of mixes gathers no byte rounding on the way.
 */
#include "assetgen/picture/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace assetgen {

Colour Colour::parse(std::string_view text) {
    if ((text.size() != 4 && text.size() != 7) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos) {
        throw std::runtime_error("\"" + std::string(text) + "\" is not a colour like #ff8fb8");
    }
    // Whole division tells the forms apart: 4 / 3 is one digit a channel, 7 / 3 is two.
    const std::size_t digits = text.size() / 3;
    const auto channel = [&](std::size_t index) {
        const int value =
            std::stoi(std::string(text.substr(1 + index * digits, digits)), nullptr, 16);
        // A single digit is a fifteenth, so "8" gives 8 / 15, the same as "88" with 136 / 255.
        return value / (digits == 1 ? 15.0 : 255.0);
    };
    return {channel(0), channel(1), channel(2)};
}

std::string Colour::hex() const {
    const auto byte = [](double channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
    };
    char text[sizeof "#rrggbb"];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    return text;
}

Colour mix(const Colour& from, const Colour& to, double amount) {
    return {std::lerp(from.r, to.r, amount), std::lerp(from.g, to.g, amount),
            std::lerp(from.b, to.b, amount)};
}

Colour darken(const Colour& colour, double amount) {
    // A power deepens the weaker channels most, which keeps the colour rich; red loses least light.
    constexpr double kDeepening = 1.6;
    constexpr Colour kLightLost = {0.66, 0.88, 0.78};
    const double strongest = std::max({colour.r, colour.g, colour.b});
    // Black has no strongest channel to divide by and can't get darker.
    if (strongest <= 0) return colour;
    // At amount 0.5 the power is 1.8. With red at 1 and blue at 0.5, red becomes 1 * 0.67 = 0.67
    // and blue 0.287 * 0.61 = 0.175. At amount 0 both stay as they are.
    const auto shade = [&](double channel, double lost) {
        return strongest * std::pow(channel / strongest, 1 + kDeepening * amount) *
               (1 - lost * amount);
    };
    return {shade(colour.r, kLightLost.r), shade(colour.g, kLightLost.g),
            shade(colour.b, kLightLost.b)};
}

Colour lighten(const Colour& colour, double amount) {
    return mix(colour, {1, 1, 1}, amount);
}

}  // namespace assetgen
