/*
 * Raises bubbles where the finger moves over a part's pixels that are not fully transparent.
 * Setting the data stores the part's world rectangle and a sprite copy; the first move renders
 * that copy to an image, and each move then looks up one pixel before adding a bubble. The count
 * of results also serves as the limit on new bubbles.
 */
#include "framework/tools/logics/Logic_3.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/RenderTexture.h"
#include "framework/painting/ScribbleUtil.h"
#include "framework/tools/logics/Bubbles.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

namespace {

constexpr float kNewBubbleScale = 0.1f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kSmallestBubble = 0.5f;
constexpr int kBubbleSizes = 10;
constexpr float kClearSeconds = 0.3f;

}  // namespace

void Logic_3::dataRefresh() {
    OperateLogic::dataRefresh();
    partImage_ = nullptr;
    unread_ = nullptr;
    if (!getArmature()) return;
    const Bone* bone = findBone(*this, getData().boneName);
    if (!expect(bone != nullptr, "操作逻辑的中的骨骼名称有误")) return;
    const Sprite* part = bone->getDisplayAs<Sprite>();
    if (!part) return;
    const Vec2 scale = foam_.usesBoneScale ? bone->getData().scale : Vec2{1, 1};
    readSpritePixels(*part, scale.x, scale.y);
}

void Logic_3::readSpritePixels(const Sprite& part, float scaleX, float scaleY) {
    const Vec2 extent = part.getContentSize().at({scaleX, scaleY});
    partRect_ = {part.toWorld({}), {extent.x, extent.y}};
    partImage_ = nullptr;
    unread_ = Sprite::create(part.getFrame());
    if (!unread_) return;
    // With its anchor at the corner, the copy is drawn from (0, 0), so image points match offsets
    // from `partRect_.origin`.
    unread_->setAnchor({});
    unread_->setScale(scaleX, scaleY);
}

bool Logic_3::isOnPart(Vec2 point) {
    // The exchange empties `unread_` whatever follows, so the slow read is tried once; if it
    // fails, no point counts as on the part until `readSpritePixels` runs again.
    if (const Ref<Sprite> copy = std::exchange(unread_, nullptr)) {
        auto* picture = RenderTexture::create(static_cast<int>(partRect_.size.width),
                                              static_cast<int>(partRect_.size.height));
        if (picture) {
            picture->drawNode(*copy);
            partImage_ = picture->readImage();
        }
    }
    // The rectangle is tested first so that only points inside it reach the image. With the origin
    // at (100, 50), the point (130, 70) asks for the colour at (30, 20).
    return partImage_ && partRect_.contains(point) &&
           ScribbleUtil::getInstance()->getColor(*partImage_, point - partRect_.origin).a != 0;
}

void Logic_3::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    if (isOnPart(previous)) createBubbles(previous);
}

void Logic_3::createBubbles(Vec2 point) {
    if (!getNode() || getLogicResults().size() >= foam_.mostBubbles) return;
    Sprite* bubble = Sprite::create(getData().targetPath);
    if (!bubble) return;
    bubble->setPosition(getNode()->toLocal(point));
    bubble->setScale(kNewBubbleScale);
    getNode()->addChild(bubble, foam_.bubbleZ);
    // Gives 0.5 to 1.4 in steps of 0.1: a random 17 leaves 7, hence 1.2.
    const float size =
        kSmallestBubble + static_cast<float>(lrand48() % kBubbleSizes) / kBubbleSizes;
    bubble->run(scaleTo(kGrowSeconds, size));
    addResult(bubble);
}

void Logic_3::touchEnd(Vec2 point) {
    OperateLogic::touchEnd(point);
    report(kLogicDone, getData().boneName);
}

void Logic_3::clearResults() {
    fadeBubblesAway(*this, kClearSeconds);
}
