/*
 * Carries pictures between straight-alpha pixels and the premultiplied words of a Cairo surface. A
 * canvas made from an image writes the surface's memory directly, and `image` reads it back after
 * any drawing. Cairo must be flushed before that memory is touched and told after it is written,
 * or it may work from stale contents.
 */
#include "assetgen/picture/Canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

/// Cairo keeps premultiplied ARGB words.
std::uint32_t* row(cairo_surface_t* surface, int y) {
    // The stride counts bytes and may exceed the row's pixels, so it is applied before the cast to
    // words.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            y * cairo_image_surface_get_stride(surface));
}

std::uint32_t toCairo(const Rgba& pixel) {
    const std::uint32_t alpha = pixel.a;
    // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 25727 / 255 = 100.
    const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scale(pixel.r) << 16 | scale(pixel.g) << 8 | scale(pixel.b);
}

Rgba fromCairo(std::uint32_t word) {
    const std::uint8_t alpha = word >> 24;
    if (alpha == 0) return {};
    // The way back can be off by a little: 100 at alpha 128 gives 25564 / 128 = 199, not 200. The
    // minimum catches a channel that exceeds its alpha.
    const auto channel = [&](int shift) -> std::uint8_t {
        return std::min(255u, ((word >> shift & 0xff) * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

void check(cairo_t* context) {
    if (const cairo_status_t status = cairo_status(context)) {
        throw std::runtime_error(std::string("can't draw: ") + cairo_status_to_string(status));
    }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
               cairo_surface_destroy),
      context_(cairo_create(surface_.get()), cairo_destroy) {
    // A context made on a failed surface carries the error, so this one check covers both.
    check(context());
}

Canvas::Canvas(const Image& image) : Canvas(image.width, image.height) {
    cairo_surface_flush(surface());
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* words = row(surface(), y);
        for (int x = 0; x < image.width; ++x) {
            words[x] = toCairo(image.at(x, y));
        }
    }
    cairo_surface_mark_dirty(surface());
}

Image Canvas::image() const {
    check(context());
    cairo_surface_flush(surface());
    Image image(width(), height());
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* words = row(surface(), y);
        for (int x = 0; x < image.width; ++x) {
            image.at(x, y) = fromCairo(words[x]);
        }
    }
    return image;
}

}  // namespace assetgen
