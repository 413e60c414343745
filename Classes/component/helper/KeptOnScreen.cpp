/*
 * Moves a node back inside the screen, each axis by itself, letting it overstep an edge by the
 * margin set for that edge.
 */
#include "Classes/component/helper/KeptOnScreen.h"

using namespace engine;

void KeptOnScreen::keepWithin(Node& node, Size screen) const {
    if (!needAdjust_) return;
    const Rect box = node.getBoundingBox();
    const Vec2 boxEnd{box.maxX(), box.maxY()};
    const Vec2 scale{node.getScaleX(), node.getScaleY()};
    const Vec2 extent = node.getContentSize().at(scale);
    const Vec2 limit = screen.at({1, 1}) + highMargin_;

    // The low edge is tested first and wins if both are crossed. At the high edge, limit 480,
    // extent 100 and anchor 0.5 give position 430, so an unturned box ends at 480.
    const auto adjusted = [&](float Vec2::*axis) {
        const float anchor = node.getAnchor().*axis;
        if (box.origin.*axis * scale.*axis < -(lowMargin_.*axis)) {
            return anchor * extent.*axis - lowMargin_.*axis;
        }
        if (boxEnd.*axis > limit.*axis) return limit.*axis - (1 - anchor) * extent.*axis;
        return node.getPosition().*axis;
    };
    node.setPosition({adjusted(&Vec2::x), adjusted(&Vec2::y)});
}
