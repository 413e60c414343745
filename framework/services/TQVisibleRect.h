#pragma once

#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

/// Fits the design area to the screen and places things relative to it or to the screen's borders.
/// The visible size takes the frame's shape, and the design area is centred in it.
class TQVisibleRect {
public:
    /// What a coordinate is measured from.
    enum Border { kPlain = 0, kDesign = 1, kLeft = 2, kRight = 4, kTop = 8, kBottom = 16 };

    static void setupVisibleRect(float designWidth, float designHeight);
    /// The bottom left corner of the design area, in world coordinates.
    static engine::Vec2 getDesignOffset();
    /// Points to a pixel.
    static float getRealDesignScale();

    static engine::Vec2 getPosition(float x, float y, int borderX = kDesign, int borderY = kDesign);
    /// From a border, the distance is to the near edge of the node's box. A null node is ignored.
    static void setPosition(engine::Node* node, float x, float y, int borderX = kDesign,
                            int borderY = kDesign);
    /// A design point, shifted outward with the borders named so that it keeps its distance to
    /// them.
    static engine::Vec2 getPositionAdapted(engine::Vec2 point, int borderX = kDesign,
                                           int borderY = kDesign);
    static void setPositionAdapted(engine::Node* node, float x, float y, int borderX = kDesign,
                                   int borderY = kDesign);
};
