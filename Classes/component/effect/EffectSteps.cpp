/*
 * The building blocks of the tool effects: some change a tool's sprites or lock at once, others
 * return an action that does its work when a sprite runs it. An effect typically locks the tool,
 * runs a sequence of these steps and unlocks it in a late step.
 */
#include "Classes/component/effect/EffectSteps.h"

using namespace engine;

namespace effect_steps {
namespace {

constexpr float kHopSeconds = 0.5f;
constexpr int kPadZ = 10;

void forSprites(Tool& tool, unsigned sprites, const std::function<void(Sprite&)>& change) {
    if (sprites & kNormal) change(*tool.getNormalSprite());
    if (sprites & kSelect) change(*tool.getSelectSprite());
    if (sprites & kUse) change(*tool.getUseSprite());
}

}  // namespace

void show(Tool& tool, unsigned sprites) {
    forSprites(tool, sprites, [](Sprite& sprite) { sprite.setVisible(true); });
}

void hide(Tool& tool, unsigned sprites) {
    forSprites(tool, sprites, [](Sprite& sprite) { sprite.setVisible(false); });
}

void makeOpaque(Tool& tool, unsigned sprites) {
    forSprites(tool, sprites, [](Sprite& sprite) { sprite.setOpacity(kOpaque); });
}

// The lock holds until an `unlock` or `restAndUnlock` step runs, so the sequence that follows must
// contain one.
void lockAndStop(Tool& tool) {
    tool.setActionLock(true);
    tool.stopToolAction();
}

ActionPtr unlock(Tool& tool) {
    return call([&tool] { tool.setActionLock(false); });
}

// The normal sprite's opacity is left alone, because the hair tools fade it in themselves.
ActionPtr restAndUnlock(Tool& tool, UseSprite useSprite) {
    return call([&tool, useSprite] {
        tool.getUseSprite()->setVisible(useSprite == UseSprite::Shown);
        show(tool, kNormal | kSelect);
        makeOpaque(tool, kSelect);
        tool.setActionLock(false);
    });
}

// The gap to the finger shrinks with time: a sprite that starts 100 away is 75 away at a share of
// 0.25. When the finger is gone, its last known place serves on.
ActionPtr glideToFinger(Tool& tool, float seconds) {
    return tween(seconds, [&tool](Node& sprite) {
        const Vec2 start = tool.getFingerPlace().value_or(sprite.getPosition());
        return [&tool, &sprite, finger = start,
                gap = sprite.getPosition() - start](float share) mutable {
            finger = tool.getFingerPlace().value_or(finger);
            sprite.setPosition(finger + gap * (1 - share));
        };
    });
}

// The turn takes `kQuickReturn` whatever `seconds` is, so over `kSlowReturn` the sprite is upright
// before it arrives.
ActionPtr returnUpright(Vec2 place, float seconds) {
    return together(moveTo(seconds, place), rotateTo(kQuickReturn, 0));
}

ActionPtr hopTwice(Vec2 place, float height) {
    return jumpTo(kHopSeconds, place, height, 2);
}

void addPad(Tool& tool, Sprite& pad) {
    pad.setZ(kPadZ);
    pad.setPosition(tool.getContentSize().centre());
    tool.addSlefChild(&pad, false);
}

bool isOnLeftHalf(const Tool& tool, Vec2 place) {
    return place.x < tool.getContentSize().width / 2;
}

}  // namespace effect_steps
