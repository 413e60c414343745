#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Transform.h"

namespace engine {

struct AtlasRegion;

enum class AttachmentKind { Region = 0, Mesh = 2, SkinnedMesh = 3 };

/// What a slot can show: triangles filled from an atlas region. Its texture coordinates follow the
/// region, so pointing that at another page changes the picture and keeps the shape.
struct Attachment {
    struct Point {
        /// In the picture's coordinates.
        Vec2 rest;
        /// Fractions of the region, from its top left.
        Vec2 inRegion;
        /// For each of `bones`, how strongly it pulls; together 1.
        std::vector<float> weights;
    };

    /// Covers the area with a grid of cells, two triangles each.
    void cover(const Rect& area, int columns, int rows);
    /// Weighs the points so that the picture bends smoothly around each pivot but the first.
    void bendAround(std::span<const Vec2> pivots);
    /// The box round the points at rest.
    Rect getBounds() const;

    AttachmentKind kind = AttachmentKind::Region;
    std::string name;
    /// Belongs to the skeleton's atlas.
    AtlasRegion* region = nullptr;
    std::vector<Point> points;
    std::vector<std::uint16_t> triangles;
    /// The bones that pull a skinned mesh; any other attachment follows its slot's bone.
    std::vector<std::size_t> bones;
};

}  // namespace engine
