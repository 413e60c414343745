#include "Classes/component/helper/PixelShape.h"

bool PixelShape::contains(engine::Vec2 point, float height) const {
    const float column = point.x;
    const float row = height - point.y;
    return image_ && column >= 0 && column < image_->getWidth() && row >= 0 &&
           row < image_->getHeight() &&
           image_->getPixel(static_cast<int>(column), static_cast<int>(row)).a > alphaThreshold_;
}
