#include "Classes/component/depends/FindPosSprite.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

/// Takes a copy, since a callback may replace itself.
void callIfSet(FindPosSprite::Callback callback) {
    if (callback) callback();
}

}  // namespace

FindPosSprite* FindPosSprite::create(const std::string& picture) {
    FindPosSprite* sprite = pooled(new FindPosSprite);
    sprite->setPicture(picture);
    sprite->listenToTouches();
    return sprite;
}

FindPosSprite* FindPosSprite::createWithSpriteFrame(const SpriteFrame& frame) {
    FindPosSprite* sprite = pooled(new FindPosSprite);
    sprite->setFrame(frame);
    return sprite;
}

void FindPosSprite::listenToTouches() {
    const auto ended = [this](const Touch&) { onTouchEnded(); };
    addTouchListener({.swallows = true,
                      .onBegan = [this](const Touch& touch) { return onTouchBegan(touch); },
                      .onMoved = [this](const Touch& touch) { onTouchMoved(touch); },
                      .onEnded = ended,
                      .onCancelled = ended});
    bounds_ = {{}, director().getVisibleSize()};
}

bool FindPosSprite::onTouchBegan(const Touch& touch) {
    if (!isVisible() || !enabled_ || held_) return false;
    zAtTouchStart_ = getZ();
    held_ = boxContains(touch.location);
    return held_;
}

void FindPosSprite::onTouchMoved(const Touch& touch) {
    if (!enabled_) return;
    const Vec2 position = getPosition() + touch.delta();
    if (!bounds_.contains(position)) {
        logLine("==== out of range ====");
        return;
    }
    if (onClick_) return;
    setPosition(position);
    callIfSet(onMove_);
}

void FindPosSprite::onTouchEnded() {
    held_ = false;
    if (!enabled_) return;
    setZ(zAtTouchStart_);
    logLine("Vec2(%.f, %.f)", getPosition().x, getPosition().y);
    callIfSet(onClick_ ? onClick_ : onEnd_);
}
