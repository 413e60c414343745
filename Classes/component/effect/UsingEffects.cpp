// How a tool looks from the moment its use begins.

#include "Classes/component/effect/EffectSteps.h"
#include "framework/tools/ToolManager.h"

using namespace engine;
using namespace effect_steps;

DECLARE_EFFECT(UsingShadow);
DECLARE_EFFECT(UsingShadow_Stone);
DECLARE_EFFECT(UsingShadow_3_d);
DECLARE_EFFECT(UsingShadow_5_Lashes);
DECLARE_EFFECT(UsingShadow_10_ext);
DECLARE_EFFECT(UsingShadow_7_ext);
DECLARE_EFFECT(UsingShadow_8_e);
DECLARE_EFFECT(UsingShadow_8_ex);
DECLARE_EFFECT(UsingShadow_8_ext);
DECLARE_EFFECT(UsingShadow_6_ext);

namespace {

constexpr float kSlowPickUp = 0.3f;
constexpr float kSteepTilt = 45;
constexpr float kSlightTilt = 15;

/// Makes the tool the held one and answers true. One that is held already is released instead, if
/// the touch was on the tool itself.
bool takeInHand(Tool& tool, bool activeTouch) {
    ToolManager& manager = *ToolManager::getInstance();
    if (manager.isActive(&tool)) {
        if (!activeTouch) manager.exitActive();
        return false;
    }
    tool.stopToolAction();
    manager.enterActive(&tool);
    show(tool, kSelect | kUse);
    return true;
}

/// Of the three sprites, only these show from now on.
void stopAndShowOnly(Tool& tool, unsigned sprites) {
    tool.stopToolAction();
    hide(tool, kNormal | kSelect | kUse);
    show(tool, sprites);
}

/// The sprite comes to the finger; when there is none, it tilts.
void pickUp(Tool& tool, Sprite& sprite, float seconds, float tilt) {
    if (tool.getCurrentTouch()) {
        sprite.run(glideToFinger(tool, seconds));
    } else {
        sprite.run(rotateTo(seconds, tilt));
    }
}

void putAtFinger(Tool& tool) {
    tool.stopToolAction();
    makeOpaque(tool, kUse);
    show(tool, kNormal | kUse);
    tool.followFinger();
}

}  // namespace

/// The tool stays in the hand between touches.
void UsingShadow::execute(Tool* tool, bool activeTouch) {
    if (takeInHand(*tool, activeTouch)) hide(*tool, kNormal);
}

/// The same, while the select sprite rises and wobbles and the normal one sinks away.
void UsingShadow_10_ext::execute(Tool* tool, bool activeTouch) {
    constexpr Vec2 kRise{0, 40};
    constexpr float kRiseSeconds = 0.4f;
    constexpr Vec2 kSink{0, -5};
    constexpr float kSinkSeconds = 0.8f;
    constexpr float kFadeSeconds = 0.6f;
    constexpr float kWobble = 20;
    constexpr float kLeanSeconds = 0.5f;
    if (!takeInHand(*tool, activeTouch)) return;
    Sprite& select = *tool->getSelectSprite();
    select.run(moveTo(kRiseSeconds, tool->getOriginSelect() + kRise));
    select.run(
        repeatForever(sequence(rotateTo(kLeanSeconds, kWobble),
                               rotateTo(2 * kLeanSeconds, -kWobble), rotateTo(kLeanSeconds, 0))));
    tool->getNormalSprite()->run(
        together(moveTo(kSinkSeconds, tool->getOriginDefault() + kSink), fadeOut(kFadeSeconds)));
}

/// The use sprite leaves, and the shadow that it stood on fades.
void UsingShadow_8_e::execute(Tool* tool, bool /*activeTouch*/) {
    stopAndShowOnly(*tool, kNormal | kUse);
    tool->getNormalSprite()->run(fadeOut(kQuickPickUp));
    pickUp(*tool, *tool->getUseSprite(), kQuickPickUp, kSteepTilt);
}

/// The same with the select sprite.
void UsingShadow_8_ex::execute(Tool* tool, bool /*activeTouch*/) {
    stopAndShowOnly(*tool, kNormal | kSelect);
    tool->getNormalSprite()->run(fadeOut(kQuickPickUp));
    pickUp(*tool, *tool->getSelectSprite(), kQuickPickUp, kSteepTilt);
}

/// The use sprite leaves its stand behind.
void UsingShadow_8_ext::execute(Tool* tool, bool /*activeTouch*/) {
    stopAndShowOnly(*tool, kNormal | kUse);
    pickUp(*tool, *tool->getUseSprite(), kQuickPickUp, kSlightTilt);
}

/// The use sprite leaves nothing behind.
void UsingShadow_6_ext::execute(Tool* tool, bool /*activeTouch*/) {
    stopAndShowOnly(*tool, kUse);
    pickUp(*tool, *tool->getUseSprite(), kQuickPickUp, kSlightTilt);
}

/// As `UsingShadow_8_e`, but slower.
void UsingShadow_7_ext::execute(Tool* tool, bool /*activeTouch*/) {
    stopAndShowOnly(*tool, kNormal | kUse);
    tool->getNormalSprite()->run(fadeOut(kSlowPickUp));
    pickUp(*tool, *tool->getUseSprite(), kSlowPickUp, -kSteepTilt);
}

/// The use sprite tips over to pour.
void UsingShadow_3_d::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    hide(*tool, kNormal);
    show(*tool, kUse);
    tool->getSelectSprite()->run(fadeOut(kQuickPickUp));
    tool->getUseSprite()->run(
        together(glideToFinger(*tool, kQuickPickUp), rotateTo(kQuickPickUp, -kSteepTilt)));
}

/// The use sprite appears under the finger at once.
void UsingShadow_Stone::execute(Tool* tool, bool /*activeTouch*/) {
    putAtFinger(*tool);
}

/// The same, enlarged, while the select sprite fades.
void UsingShadow_5_Lashes::execute(Tool* tool, bool /*activeTouch*/) {
    constexpr float kEnlarged = 1.5f;
    putAtFinger(*tool);
    tool->getUseSprite()->setScale(kEnlarged);
    tool->getSelectSprite()->run(fadeOut(kQuickPickUp));
}
