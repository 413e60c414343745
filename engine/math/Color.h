#pragma once

#include <cstdint>

namespace engine {

inline constexpr std::uint8_t kOpaque = 255;

/// A tint: red, green and blue without opacity.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr bool operator==(const Rgb&) const = default;
};

/// A colour with its opacity.
struct alignas(4) Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Rgb rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Rgba&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

/// The nearest byte; values outside 0 to 255 are clamped.
constexpr std::uint8_t toByte(float value) {
    return value > 0 ? value < 255 ? static_cast<std::uint8_t>(value + 0.5f) : 255 : 0;
}

/// A colour as the renderer takes it, for an opacity from 0 to 1.
constexpr Rgba premultiplied(Rgb color, float opacity) {
    return {toByte(color.r * opacity), toByte(color.g * opacity), toByte(color.b * opacity),
            toByte(kOpaque * opacity)};
}

}  // namespace engine
