#include "engine/skeleton/Attachment.h"

#include "engine/math/Easing.h"

namespace engine {
namespace {

/// How far a bend reaches to each side of its joint, as a share of the bone that leads to it.
constexpr float kBendReach = 0.6f;

/// From 0 well before the joint, as seen from the pivot before it, to 1 well past it.
float sharePast(Vec2 point, Vec2 previous, Vec2 joint) {
    const Vec2 bone = joint - previous;
    const Vec2 offset = point - joint;
    const float squaredLength = bone.x * bone.x + bone.y * bone.y;
    if (squaredLength == 0) return 1;
    const float along = (offset.x * bone.x + offset.y * bone.y) / squaredLength;
    return ease::sineInOut(std::clamp((along / kBendReach + 1) / 2, 0.0f, 1.0f));
}

}  // namespace

void Attachment::cover(const Rect& area, int columns, int rows) {
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 fractions{static_cast<float>(column) / columns,
                                 static_cast<float>(row) / rows};
            points.push_back({area.origin + area.size.at(fractions), fractions});
            if (row == 0 || column == 0) continue;
            const int corner = row * (columns + 1) + column;
            const int above = corner - (columns + 1);
            for (const int index : {above - 1, above, corner, above - 1, corner, corner - 1}) {
                triangles.push_back(static_cast<std::uint16_t>(index));
            }
        }
    }
}

void Attachment::bendAround(std::span<const Vec2> pivots) {
    for (Point& point : points) {
        point.weights = {1};
        for (std::size_t joint = 1; joint < pivots.size(); ++joint) {
            const float handedOn =
                point.weights.back() * sharePast(point.rest, pivots[joint - 1], pivots[joint]);
            point.weights.back() -= handedOn;
            point.weights.push_back(handedOn);
        }
    }
}

Rect Attachment::getBounds() const {
    Rect bounds{points.empty() ? Vec2{} : points.front().rest, {}};
    for (const Point& point : points) bounds = bounds.including(point.rest);
    return bounds;
}

}  // namespace engine
