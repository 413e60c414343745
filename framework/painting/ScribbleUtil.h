#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

/// Reads pictures in the scene's coordinates.
class ScribbleUtil {
public:
    static ScribbleUtil* getInstance();

    /// The pixel at a position from the image's bottom left, or the nearest one at its edge.
    engine::Rgba getColor(const engine::Image& image, engine::Vec2 position) const;
};
