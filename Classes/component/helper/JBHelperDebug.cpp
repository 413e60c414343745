/*
 * Puts translucent squares and drag handlers into the scene for tuning a layout by hand, and logs
 * the values found. The debug methods add nothing unless debugging_ is set. Logging and callbacks
 * wait for the release: onRelease narrows a touch handler down to the end of the touch.
 */
#include "Classes/component/helper/JBHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr Rgba kOverlayColor{255, 255, 0, 160};
constexpr float kEnterSquareSide = 100;
constexpr float kScaleSquareSide = 50;
/// From the node's centre to that of each square.
constexpr float kScaleSquareOffset = 35;

// An empty callback is allowed; the release then does nothing.
JBHelper::NodeCallback onRelease(std::function<void()> callback) {
    return [callback = std::move(callback)](JBHelper::_EventParams touch) {
        if (touch.isTouchEnded() && callback) callback();
    };
}

}  // namespace

ColorLayer* JBHelper::createTapSquare(Vec2 centre, float side, std::function<void()> onTap) {
    ColorLayer* square = createLayerColor({centre, {side, side}}, kOverlayColor);
    addNodeEvent(square, onRelease(std::move(onTap)), /*swallows=*/true);
    return square;
}

void JBHelper::debugRect(const Rect& rect, Node* parent) {
    if (!parent) parent = director().getRunningScene();
    if (!debugging_ || !parent) return;
    ColorLayer* overlay = createLayerColor(rect, kOverlayColor);
    // With the anchor at zero, rect.origin stands for a corner; createTapSquare passes a centre
    // instead and leaves the anchor alone.
    overlay->setAnchor({});
    parent->addChild(overlay, kTopZ);
    const auto logBox = [overlay] {
        const auto [origin, size] = overlay->getBoundingBox();
        logLine("Rect(%.01f, %.01f, %.01f, %.01f);", origin.x, origin.y, size.width, size.height);
    };
    addNodeMoveEvent(overlay, onRelease(logBox));
}

void JBHelper::debugEnter(Vec2 position, Node* parent, std::function<void()> callback) {
    if (!debugging_ || !parent) return;
    parent->addChild(createTapSquare(position, kEnterSquareSide, std::move(callback)), kTopZ);
}

void JBHelper::debugPosition(Node* node, Vec2 base) {
    if (!debugging_ || !node) return;
    const auto logOffset = [node, base] {
        const Vec2 offset = node->getPosition() - base;
        logLine("%s: Vec2(%.2ff, %.2ff)", node->getName().c_str(), offset.x, offset.y);
    };
    addNodeMoveEvent(node, onRelease(logOffset));
}

// With a positive step the left square shrinks the node and the right one enlarges it. For step
// 0.1, a node 200 by 100 at scale 1 gets squares at (65, 50) and (135, 50), and a tap leaves it at
// 0.9 or 1.1. As children, the squares scale with the node.
void JBHelper::debugScale(Node* node, float step) {
    if (!debugging_ || !node) return;
    for (const float direction : {-1.0f, 1.0f}) {
        const auto rescale = [node, change = direction * step] {
            node->setScale(node->getScale() + change);
            logLine("scaleX:%f, scaleY:%f", node->getScaleX(), node->getScaleY());
        };
        const Vec2 place =
            node->getContentSize().centre() + Vec2{direction * kScaleSquareOffset, 0};
        node->addChild(createTapSquare(place, kScaleSquareSide, whileAlive(node, rescale)));
    }
}
