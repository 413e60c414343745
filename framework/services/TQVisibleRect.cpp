/*
 * Computes a visible size that holds the whole design area and turns design or border distances
 * into positions. Call setupVisibleRect first, once the director has its frame size: the other
 * functions rely on the offset and visible size it sets. In getPosition and setPosition a border
 * is one exact value, while the adapted pair tests bits, so borders can be combined there.
 */
#include "framework/services/TQVisibleRect.h"

#include "engine/scene/Director.h"

using namespace engine;

namespace {

Vec2 designOffset;

}  // namespace

void TQVisibleRect::setupVisibleRect(float designWidth, float designHeight) {
    const Size frame = director().getFrameSize();
    const Size design{designWidth, designHeight};
    // A frame of 2000 by 1000 and a design of 960 by 640 give 1280 by 640: one side keeps the
    // design's length and the other grows. The offset is then (160, 0).
    const Size visible{std::max(design.width, frame.width * design.height / frame.height),
                       std::max(design.height, frame.height * design.width / frame.width)};
    director().setVisibleSize(visible);
    designOffset = visible.centre() - design.centre();
}

Vec2 TQVisibleRect::getDesignOffset() {
    return designOffset;
}

float TQVisibleRect::getRealDesignScale() {
    // Height alone is enough, because the visible size has the frame's shape.
    return director().getVisibleSize().height / director().getFrameSize().height;
}

Vec2 TQVisibleRect::getPosition(float x, float y, int borderX, int borderY) {
    const Size visible = director().getVisibleSize();
    if (borderX == kDesign) x += designOffset.x;
    // From the right, 30 in a width of 1280 gives 1250. Left and plain coordinates pass unchanged.
    if (borderX == kRight) x = visible.width - x;
    if (borderY == kDesign) y += designOffset.y;
    if (borderY == kTop) y = visible.height - y;
    return {x, y};
}

void TQVisibleRect::setPosition(Node* node, float x, float y, int borderX, int borderY) {
    if (!node) return;
    const Size size = node->getContentSize();
    const Vec2 anchor = node->getAnchorInPoints();
    if (borderX == kLeft) x += anchor.x;
    // For a node 100 wide with its anchor in the middle, 20 from the right becomes 70. In a width
    // of 1280 the anchor lands at 1210 and the right edge at 1260.
    if (borderX == kRight) x += size.width - anchor.x;
    if (borderY == kBottom) y += anchor.y;
    if (borderY == kTop) y += size.height - anchor.y;
    node->setPosition(getPosition(x, y, borderX, borderY));
}

Vec2 TQVisibleRect::getPositionAdapted(Vec2 point, int borderX, int borderY) {
    // The left border cancels this shift and the right one doubles it. With an offset of 160, x =
    // 900 becomes 1220, which is 60 from 1280 just as 900 is 60 from 960.
    point += designOffset;
    if (borderX & kLeft) point.x -= designOffset.x;
    if (borderX & kRight) point.x += designOffset.x;
    if (borderY & kBottom) point.y -= designOffset.y;
    if (borderY & kTop) point.y += designOffset.y;
    return point;
}

void TQVisibleRect::setPositionAdapted(Node* node, float x, float y, int borderX, int borderY) {
    if (node) node->setPosition(getPositionAdapted({x, y}, borderX, borderY));
}
