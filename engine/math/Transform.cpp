/*
 * Builds, applies and inverts affine maps held as two axes and a translation.
 */
#include "engine/math/Transform.h"

namespace engine {

Transform Transform::posed(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(toRadians(degrees));
    const float sine = std::sin(toRadians(degrees));
    return {Vec2{cosine, -sine} * scale.x, Vec2{sine, cosine} * scale.y, position};
}

Rect Transform::apply(const Rect& rect) const {
    // Grows from one mapped corner, so a turned or mirrored map still gives a positive size.
    return Rect{apply(rect.origin), {}}
        .including(apply(Vec2{rect.maxX(), rect.minY()}))
        .including(apply(Vec2{rect.minX(), rect.maxY()}))
        .including(apply(Vec2{rect.maxX(), rect.maxY()}));
}

Transform Transform::inverse() const {
    constexpr float kFarAway = -1e8f;
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (!std::isnormal(determinant)) return {{}, {}, {kFarAway, kFarAway}};
    Transform result{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant};
    // The translation is still zero here, so apply uses only the inverted axes.
    result.translation = -result.apply(translation);
    return result;
}

}  // namespace engine
