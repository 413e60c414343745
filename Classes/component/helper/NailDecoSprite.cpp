/*
 * Lets one finger drag a sticker and two scale and turn it, while a faint copy of the picture
 * marks it as held. claim decides which touches enter held_, and their number chooses the gesture:
 * one drags, two pinch from the pose that startPinch recorded. isHasDecoSelect is shared by all
 * stickers and stays set from the first finger to the last; letGo frees it.
 */
#include "Classes/component/helper/NailDecoSprite.h"

#include "Classes/component/helper/OwnTouches.h"
#include "engine/core/Log.h"
#include "engine/scene/TouchDispatcher.h"

using namespace engine;

namespace {

constexpr float kHighlightGlobalZ = 1;
constexpr std::uint8_t kHighlightOpacity = 60;

void trace(const char* member, const std::string& text) {
    logLine("%s : %s", member, text.c_str());
}

std::vector<Touch> touchesOfThisEvent() {
    const TouchEvent* event = touchDispatcher().getCurrentEvent();
    return event ? event->touches : std::vector<Touch>{};
}

float degreesOf(Vec2 direction) {
    return toDegrees(std::atan2(direction.y, direction.x));
}

}  // namespace

NailDecoSprite* NailDecoSprite::create(const std::string& path) {
    return createPooled<NailDecoSprite>(path);
}

bool NailDecoSprite::init(const std::string& path) {
    if (!setPicture(path)) return false;
    initData(path);
    return true;
}

void NailDecoSprite::initData(const std::string& path) {
    highlight_ = Sprite::create(path);
    highlight_->setPosition(highlight_->getContentSize().centre());
    highlight_->setGlobalZ(kHighlightGlobalZ);
    highlight_->setOpacity(kHighlightOpacity);
    highlight_->setVisible(false);
    addChild(highlight_);
}

void NailDecoSprite::setTouchEnable(bool on) {
    // Clearing first keeps a second enabling from listening twice. Held touches are dropped
    // because their end would no longer be heard.
    removeAllTouchListeners();
    dropTouches();
    if (!on) return;
    listenWithMembers(this, true, &NailDecoSprite::touchBegan, &NailDecoSprite::touchMoved,
                      &NailDecoSprite::touchEnded, &NailDecoSprite::touchcancel);
}

bool NailDecoSprite::touchBegan(const Touch& touch) {
    trace("touchBegan", format("pEventTouch->getTouches().size()%lu", touchesOfThisEvent().size()));
    if (getParent() && !getParent()->isShown()) return false;
    const bool claimed = claim(touch);
    // The anchor moves under the first finger, so that a later pinch scales and turns the sticker
    // about that point.
    if (held_.size() == 1) achorMagic(held_.front().location);
    if (held_.size() == 2) startPinch();
    trace("touchBegan", format("touch point count %ld", std::ssize(held_)));
    trace("touchBegan", format("return valeue %d", claimed));
    return claimed;
}

// The first finger must hit the grab box while no sticker is held; the second may land anywhere,
// and a third is refused.
bool NailDecoSprite::claim(const Touch& touch) {
    if (held_.size() == 2) return false;
    if (held_.empty()) {
        if (isHasDecoSelect || !getGrabBox().contains(touch.location)) return false;
        isHasDecoSelect = true;
        bringToFront();
        highlight_->setVisible(true);
    }
    if (held_.empty() || held_.front().id != touch.id) held_.push_back(touch);
    return true;
}

void NailDecoSprite::touchMoved(const Touch& touch) {
    // The new location must be stored before pinch reads the span.
    for (Touch& held : held_) {
        if (held.id == touch.id) held = touch;
    }
    if (held_.size() == 1) setPosition(getPosition() + touch.delta());
    if (held_.size() == 2) pinch();
}

void NailDecoSprite::startPinch() {
    pinch_ = {getSpan(), getScale(), getRotation()};
}

void NailDecoSprite::pinch() {
    // Two fingers on one point have no distance or direction to start from.
    if (pinch_.span == Vec2{}) return startPinch();
    const Vec2 span = getSpan();
    // Reckoned from the recorded start, so rounding does not build up over many moves. A span
    // grown from 100 to 150 at scale 1 asks for 1.5, which the default limit cuts to 1.2.
    const float scale = pinch_.scale * span.length() / pinch_.span.length();
    setScale(std::min(maxScale_, std::max(minScale_, scale)));
    // Fingers whose direction goes from 0 to 30 degrees take a rotation of 10 to -20.
    setRotation(pinch_.rotation - degreesOf(span) + degreesOf(pinch_.span));
    trace("touchMoved", format("%f,%f,%f", span.length(), getScale(), getRotation()));
}

void NailDecoSprite::touchEnded(const Touch& touch) {
    if (!letGo(touch)) return;
    highlight_->setVisible(false);
    if (!activeRect_.intersects(getGrabBox())) callIfSet(outOfAreaCallback, this);
}

bool NailDecoSprite::letGo(const Touch& touch) {
    const auto removed =
        std::erase_if(held_, [&](const Touch& held) { return held.id == touch.id; });
    // A finger that was not held must not free the flag, which may belong to another sticker.
    if (removed == 0 || !held_.empty()) return false;
    isHasDecoSelect = false;
    return true;
}

void NailDecoSprite::dropTouches() {
    if (!held_.empty()) highlight_->setVisible(false);
    // letGo erases from held_, so the loop runs over a copy.
    for (const Touch& touch : std::vector(held_)) letGo(touch);
}

void NailDecoSprite::achorMagic(Vec2 point) {
    // Must be read before the anchor changes, which would shift the sticker's own space. In a 200
    // by 100 picture, (50, 25) gives the anchor (0.25, 0.25).
    const Vec2 inside = toLocal(point);
    setAnchor({inside.x / getContentSize().width, inside.y / getContentSize().height});
    setPosition(toParentSpace(point));
    trace("achorMagic", format("%f,%f", getAnchor().x, getAnchor().y));
}

Rect NailDecoSprite::getGrabBox() const {
    const Rect box = getBoundingBox();
    return {getParent() ? getParent()->toWorld(box.origin) : box.origin, box.size};
}

Rect NailDecoSprite::getViewRect() const {
    Vec2 scale{1, 1};
    // The sticker's own scale counts too: 0.5 under a parent at 2 gives 1.
    for (const Node* node = this; node; node = node->getParent()) {
        scale = {scale.x * node->getScaleX(), scale.y * node->getScaleY()};
    }
    const Rect view = Transform::posed(toWorld({}), 0, scale).apply(Rect{{}, getContentSize()});
    trace("getViewRect",
          format("%f,%f,%f,%f", view.minX(), view.minY(), view.size.width, view.size.height));
    return view;
}
