/*
 * Turns a touch on the sprite into events for `touchCallback`, and the sprite's place among the
 * base class's rectangles into events for `rectCallback`. A touch runs from touchBegan through
 * touchMoved to touchEnded or touchCanceled, while two timers armed at its start report a long
 * touch or a click. A touch that must hit a drawn pixel neither pulls the sprite along at its
 * start nor arms the click timer.
 */
#include "Classes/component/helper/PVSprite.h"

#include "Classes/component/helper/OwnTouches.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kLongTouchSeconds = 0.4f;
constexpr float kClickSeconds = 0.15f;
constexpr float kClickDistance = 5;
constexpr const char* kClickTimer = "click";

}  // namespace

PVSprite* PVSprite::create(const std::string& path) {
    return createPooled<PVSprite>(path);
}

bool PVSprite::init(const std::string& path) {
    if (!setPicture(path)) return false;
    listenWithMembers(this, true, &PVSprite::touchBegan, &PVSprite::touchMoved,
                      &PVSprite::touchEnded, &PVSprite::touchCanceled);
    visibleSize_ = director().getVisibleSize();
    initImageData(path);
    return true;
}

void PVSprite::setTextureAndImage(const std::string& path) {
    setPicture(path);
    if (pixelAble_) initImageData(path);
}

bool PVSprite::isTouchInImage(Vec2 point) const {
    return shape_.contains(point, getContentSize().height);
}

int PVSprite::isContainRect() const {
    return findRect([this, centre = getBoundingBox().centre()](const Rect& rect) {
        return (rect.centre() - centre).length() <= closeDistance_;
    });
}

void PVSprite::checkRectCloseEvent() {
    if (!rectCallback) return;
    const int id = isContainRect();
    // One close rectangle is remembered at a time: passing from 0 to 1 with one of them in reach
    // throughout gives no event, and the final `AWAY` names 0.
    if (id != kNoRect && !close_) {
        close_ = id;
        reportRect(id, CLOSE);
    } else if (id == kNoRect && close_) {
        reportRect(*std::exchange(close_, std::nullopt), AWAY);
    }
}

bool PVSprite::touchBegan(const Touch& touch) {
    if (!getEventAble() || !isVisible() || !boxContains(touch.location)) return false;
    const bool byPixel = pixelAble_;
    if (byPixel && !isTouchInImage(toLocal(touch.location))) return false;

    if (!byPixel) follow(touch);
    report(BEGAN, &touch);
    scheduleOnce(kLongTouchTimer, kLongTouchSeconds, [this](float late) { longTouchCall(late); });
    if (!byPixel) {
        touchIsOver_ = false;
        // Taken after the sprite has followed the finger and `BEGAN` was reported, so neither
        // shift counts towards the click distance.
        positionAtTouch_ = getPosition();
        scheduleOnce(kClickTimer, kClickSeconds, [this](float late) { clickCall(late); });
    }
    return true;
}

void PVSprite::touchMoved(const Touch& touch) {
    if (!getEventAble()) return;
    if (getDragAble()) follow(touch);
    report(MOVED, &touch);
    checkRectsAfterMove();
    checkRectCloseEvent();
}

void PVSprite::touchEnded(const Touch& touch) {
    if (!endTouch()) return;
    report(ENDED, &touch);
    report(boxContains(touch.location) ? ENDED_INSIDE : ENDED_OUTSIDE, &touch);
    // Tested before the sprite is brought back on screen, so the drop counts where the finger left
    // it.
    checkDrop();
    adjustPostion();
}

void PVSprite::touchCanceled(const Touch& touch) {
    if (!endTouch()) return;
    report(CANCELED, &touch);
    adjustPostion();
}

bool PVSprite::endTouch() {
    touchIsOver_ = true;
    // The click timer is left running, because it decides when it fires: a touch that is over
    // after 0.1 s becomes a click at 0.15 s.
    unschedule(kLongTouchTimer);
    return getEventAble();
}

void PVSprite::clickCall(float /*seconds*/) {
    if (touchIsOver_ && (getPosition() - positionAtTouch_).length() <= kClickDistance) {
        report(CLICK, nullptr);
    }
}

void PVSprite::report(TouchEventType type, const Touch* touch) {
    callIfSet(touchCallback, this, type, touch);
}

void PVSprite::reportRect(int id, RectEventType type) {
    callIfSet(rectCallback, this, id, type);
}
