/*
 * Reports touches that start on a drawn pixel of the button's picture. Picture and shape are
 * loaded from the same path, and a timer armed at the start of a touch reports a long one unless
 * the touch ends or is canceled first.
 */
#include "Classes/component/helper/ShapButtonE.h"

#include "Classes/component/helper/OwnTouches.h"

using namespace engine;

ShapButtonE* ShapButtonE::create(const std::string& path) {
    return createPooled<ShapButtonE>(path);
}

bool ShapButtonE::init(const std::string& path) {
    if (!setPicture(path)) return false;
    listenWithMembers(this, true, &ShapButtonE::onTouchBegan, &ShapButtonE::onTouchMoved,
                      &ShapButtonE::onTouchEnded, &ShapButtonE::onTouchCanceled);
    initImageData(path);
    return true;
}

bool ShapButtonE::isTouchInImage(const Touch& touch) const {
    return shape_.contains(toLocal(touch.location), getContentSize().height);
}

void ShapButtonE::setTextureAndImageData(const std::string& path) {
    setPicture(path);
    initImageData(path);
}

bool ShapButtonE::onTouchBegan(const Touch& touch) {
    // The box test comes first and spares the pixel lookup for touches elsewhere.
    if (!boxContains(touch.location) || !isTouchInImage(touch)) return false;
    report(BEGAN);
    // Armed after `BEGAN` was reported, so a long-touch time set in that callback already counts
    // for this touch.
    scheduleOnce(kLongTouchTimer, longTouchTime_, [this](float late) { longTouchCall(late); });
    return true;
}

void ShapButtonE::onTouchEnded(const Touch& touch) {
    // Stopped before anything is reported, so that no `LONG_TOUCH` can follow `ENDED`.
    unschedule(kLongTouchTimer);
    report(ENDED);
    // The release is judged by the box alone, so letting go over a transparent corner is still
    // `ENDED_INSIDE`.
    report(boxContains(touch.location) ? ENDED_INSIDE : ENDED_OUTSIDE);
}

void ShapButtonE::onTouchCanceled(const Touch& /*touch*/) {
    unschedule(kLongTouchTimer);
    report(CANCELED);
}

void ShapButtonE::report(TouchEventType type) {
    callIfSet(touchCallback, this, type);
}
