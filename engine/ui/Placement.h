#pragma once

#include <optional>

#include "engine/math/Geometry.h"

namespace engine {

/// Where a node stands in its parent and how large it is, as a rule that suits any parent size.
struct Placement {
    /// The area in which layouts give their positions.
    static constexpr Size kDesignSize{640, 960};

    /// Shares of the parent's size, and the points added to them.
    Vec2 share;
    Vec2 offset;
    /// Likewise for the size; empty for a node that keeps its own.
    std::optional<Vec2> sizeShare;
    Size extraSize;

    /// A point of the design area, which lies `alignment` of the way across the room that the
    /// parent has to spare: (0.5, 0.5) centres it, (0, 1) pushes it into the top left corner.
    static constexpr Placement inDesignArea(Vec2 point, Vec2 alignment) {
        return {.share = alignment, .offset = point - kDesignSize.at(alignment)};
    }

    constexpr Vec2 positionIn(Size parent) const { return parent.at(share) + offset; }

    constexpr Size sizeIn(Size parent) const {
        const Vec2 shared = parent.at(sizeShare.value_or(Vec2{}));
        return {shared.x + extraSize.width, shared.y + extraSize.height};
    }
};

}  // namespace engine
