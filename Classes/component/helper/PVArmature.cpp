/*
 * Turns touches inside the armature's touch rectangle into typed reports to touchCallback.
 * touchBegan claims a touch by its position and starts the long-touch timer; touchEnded and
 * touchCanceled stop the timer before they report, so a finger lifted after 0.3 seconds gives no
 * LONG_TOUCH.
 */
#include "Classes/component/helper/PVArmature.h"

#include "Classes/component/helper/OwnTouches.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kLongTouchSeconds = 0.4f;
constexpr Rgba kDebugColor{255, 0, 0, 180};
constexpr int kDebugZ = 200;

}  // namespace

PVArmature* PVArmature::create(const std::string& name, const Rect& touchRect) {
    return createPooled<PVArmature>(name, touchRect);
}

bool PVArmature::init(const std::string& name, const Rect& touchRect) {
    if (!Armature::init(name)) return false;
    touchRect_ = touchRect;
    listenWithMembers(this, true, &PVArmature::touchBegan, &PVArmature::touchMoved,
                      &PVArmature::touchEnded, &PVArmature::touchCanceled);
    return true;
}

void PVArmature::setTouchRect(const Rect& rect) {
    touchRect_ = rect;
    // The overlay is placed just when initDebugLayer runs, so a new rectangle has to be passed on
    // here.
    if (debugMode_) initDebugLayer();
}

void PVArmature::setDebugMode(bool on) {
    if (on) initDebugLayer();
    debugMode_ = on;
}

void PVArmature::initDebugLayer() {
    // The pointer is weak, so a layer that has gone is made anew.
    if (!debugLayer_) {
        debugLayer_ = ColorLayer::create(kDebugColor);
        debugLayer_->setIgnoreAnchorForPosition(false);
        // With the anchor at zero, the position set below means the rectangle's corner.
        debugLayer_->setAnchor({});
        addChild(debugLayer_, kDebugZ);
    }
    debugLayer_->setPosition(touchRect_.origin);
    debugLayer_->setContentSize(touchRect_.size);
}

void PVArmature::adjustPostion() {
    keepWithin(*this, director().getVisibleSize());
}

bool PVArmature::isInside(const Touch& touch) const {
    return touchRect_.contains(toLocal(touch.location));
}

bool PVArmature::touchBegan(const Touch& touch) {
    if (!isInside(touch)) return false;
    report(BEGAN);
    scheduleOnce(kLongTouchTimer, kLongTouchSeconds, [this](float late) { longTouchCall(late); });
    return true;
}

void PVArmature::touchMoved(const Touch& touch) {
    // MOVED is held back too while dragging is off. A move does not stop the long-touch timer, so
    // LONG_TOUCH can arrive during a drag.
    if (!getDragAble()) return;
    drag(*this, touch.previous, touch.delta());
    report(MOVED);
}

void PVArmature::touchEnded(const Touch& touch) {
    unschedule(kLongTouchTimer);
    report(ENDED);
    report(isInside(touch) ? ENDED_INSIDE : ENDED_OUTSIDE);
}

void PVArmature::touchCanceled(const Touch& /*touch*/) {
    unschedule(kLongTouchTimer);
    report(CANCELED);
}

void PVArmature::report(TouchEventType type) {
    callIfSet(touchCallback, this, type);
}
