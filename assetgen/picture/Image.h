#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

/// A pixel with straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba&) const = default;
};

/// A rectangle of pixels, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A picture in memory, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    /// A transparent picture.
    Image(int width, int height);

    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// The smallest rectangle around all that is not transparent; empty if nothing is.
    PixelRect visibleBounds() const;
    /// A copy of an area, which must lie inside the picture.
    Image cropped(const PixelRect& area) const;
    /// Replaces pixels with those of a picture, which must fit.
    void paste(const Image& picture, int x, int y);
};

}  // namespace assetgen
