/*
 * Places quads in a target's points, bounds vertices, and maps those points to the viewport's
 * pixels.
 */
#include "engine/render/Primitives.h"

namespace engine {

Quad makeQuad(const Transform& transform, const Rect& area, const Rect& texCoords, Rgba color) {
    const auto corner = [&](Vec2 fractions) {
        return Vertex{transform.apply(area.origin + area.size.at(fractions)),
                      texCoords.origin + texCoords.size.at(fractions), color};
    };
    return {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
}

Rect boxAround(std::span<const Vertex> vertices) {
    // Starts at a real vertex, since a box begun at zero would take in the origin too.
    Rect box{vertices.front().position, {}};
    for (const Vertex& vertex : vertices) box = box.including(vertex.position);
    return box;
}

Transform pointsToPixels(const RenderTarget& target) {
    const Rect& viewport = target.viewport;
    // A viewport 1080 wide over a size of 540 scales x by 2.
    return Transform::posed(
        viewport.origin, 0,
        {viewport.size.width / target.size.width, viewport.size.height / target.size.height});
}

}  // namespace engine
