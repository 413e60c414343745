/*
 * Tests whether a point in a sprite falls on a pixel of its picture that is opaque enough.
 */
#include "Classes/component/helper/PixelShape.h"

#include <cmath>

bool PixelShape::contains(engine::Vec2 point, float height) const {
    const float column = std::trunc(point.x);
    // Image rows count from the top, so y is flipped: with height 100, y 99.5 gives row 0.
    const float row = std::trunc(height - point.y);
    return image_ && column >= 0 && column < image_->getWidth() && row >= 0 &&
           row < image_->getHeight() &&
           image_->getPixel(static_cast<int>(column), static_cast<int>(row)).a > alphaThreshold_;
}
