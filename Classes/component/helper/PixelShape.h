#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

/// The shape of a picture, for touches that should count only where it is drawn.
class PixelShape {
public:
    /// A pixel belongs to the shape when its alpha is above the threshold.
    explicit PixelShape(int alphaThreshold) : alphaThreshold_(alphaThreshold) {}

    /// A picture that can't be read leaves no shape.
    void load(const std::string& path) { image_ = engine::Image::load(path); }
    /// For a point in the space of a sprite of that height. The right and lower edges are outside.
    bool contains(engine::Vec2 point, float height) const;

private:
    int alphaThreshold_;
    engine::Ref<engine::Image> image_;
};
