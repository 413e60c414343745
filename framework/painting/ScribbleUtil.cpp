/*
 * Reads an image's pixel at a scene position, turning y over because the image's rows are counted
 * from the top.
 */
#include "framework/painting/ScribbleUtil.h"

using namespace engine;

namespace {

// Negative and NaN coordinates give 0, and large ones are capped before the cast, which is
// undefined beyond the range of int.
int toIndex(float coordinate) {
    return coordinate > 0 ? static_cast<int>(std::min<float>(coordinate, Image::kMaxSide)) : 0;
}

}  // namespace

ScribbleUtil* ScribbleUtil::getInstance() {
    static ScribbleUtil instance;
    return &instance;
}

Rgba ScribbleUtil::getColor(const Image& image, Vec2 position) const {
    return image.getPixel(toIndex(position.x), toIndex(image.getHeight() - position.y));
}
