/*
 * Moves an icon with a touch and reports the touch to touchCallback. touchBegan does no hit test,
 * so a touch anywhere takes the icon along; while getEventAble is false it claims none, and no
 * later phase follows. Rectangle events reach rectCallback through reportRect.
 */
#include "Classes/component/helper/MoveIconSprite.h"

#include "Classes/component/helper/OwnTouches.h"

using namespace engine;

MoveIconSprite* MoveIconSprite::create(const std::string& path) {
    return createPooled<MoveIconSprite>(path);
}

bool MoveIconSprite::init(const std::string& path) {
    if (!setPicture(path)) return false;
    listenWithMembers(this, false, &MoveIconSprite::touchBegan, &MoveIconSprite::touchMoved,
                      &MoveIconSprite::touchEnded, &MoveIconSprite::touchCanceled);
    return true;
}

void MoveIconSprite::onEnter() {
    ResponseSprite::onEnter();
    if (getParent()) setResponsePoint(getAnchor());
}

bool MoveIconSprite::touchBegan(const Touch& touch) {
    if (getEventAble()) setPosition(toParentSpace(touch.location));
    return getEventAble();
}

void MoveIconSprite::touchMoved(const Touch& touch) {
    if (!getEventAble() || !getDragAble()) return;
    follow(touch);
    report(MOVED);
    checkRectsAfterMove();
}

void MoveIconSprite::touchEnded(const Touch& touch) {
    if (!getEventAble()) return;
    report(ENDED);
    // ENDED goes first, so its handler can still move the icon before the box is tested.
    report(boxContains(touch.location) ? ENDED_INSIDE : ENDED_OUTSIDE);
    checkDrop();
}

void MoveIconSprite::touchCanceled(const Touch& /*touch*/) {
    if (getEventAble()) report(CANCELED);
}

void MoveIconSprite::report(TouchEventType type) {
    callIfSet(touchCallback, this, type);
}

void MoveIconSprite::reportRect(int id, RectEventType type) {
    callIfSet(rectCallback, this, id, type);
}
