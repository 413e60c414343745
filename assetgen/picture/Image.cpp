/*
 * Measures, copies and overwrites rectangles of a picture row by row, without checking that they
 * lie inside it.
 */
#include "assetgen/picture/Image.h"

#include <algorithm>

namespace assetgen {

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

PixelRect Image::visibleBounds() const {
    // The bounds start inside out, so `right` is still 0 at the end only if no pixel shows.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y).a == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            // Right and bottom lie one past the last pixel: a lone pixel at x = 3 gives 3 to 4, a
            // width of 1. Rows come in order, so `bottom` needs no maximum.
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return right == 0 ? PixelRect{} : PixelRect{left, top, right - left, bottom - top};
}

Image Image::cropped(const PixelRect& area) const {
    Image result(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        std::copy_n(&at(area.x, area.y + y), area.width, &result.at(0, y));
    }
    return result;
}

void Image::paste(const Image& picture, int x, int y) {
    for (int row = 0; row < picture.height; ++row) {
        std::copy_n(&picture.at(0, row), picture.width, &at(x, y + row));
    }
}

}  // namespace assetgen
