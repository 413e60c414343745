#pragma once

#include "engine/math/Geometry.h"

namespace engine {

/// An affine map of the plane: where it takes the two unit steps and the origin.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 translation;

    static constexpr Transform moved(Vec2 offset) { return {.translation = offset}; }
    /// Scales, then turns clockwise, then moves.
    static Transform posed(Vec2 position, float degrees, Vec2 scale);

    constexpr Vec2 apply(Vec2 point) const {
        return xAxis * point.x + yAxis * point.y + translation;
    }
    /// The upright box round the mapped rectangle.
    Rect apply(const Rect& rect) const;
    /// A map that has collapsed the plane has no inverse; its stand-in takes every point far away,
    /// so that nothing is ever inside a node scaled to nought.
    Transform inverse() const;
    constexpr bool isUpright() const { return xAxis.y == 0 && yAxis.x == 0; }

    /// First `inner`, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y,
                xAxis * inner.yAxis.x + yAxis * inner.yAxis.y, apply(inner.translation)};
    }
};

}  // namespace engine
