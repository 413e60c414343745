// A bottle whose cap, the select sprite, spins off while it is in use.

#include "Classes/component/effect/EffectSteps.h"

using namespace engine;
using namespace effect_steps;

DECLARE_EFFECT(DefaultBottleLogic_1);
DECLARE_EFFECT(DefaultBottleLogic_2);
DECLARE_EFFECT(UsingBottleLogic_1);
DECLARE_EFFECT(AfterBottleLogic_1);
DECLARE_EFFECT(ClickBottleLogic_1);

namespace {

constexpr float kSpinSeconds = 0.5f;
constexpr float kFullTurn = 360;
constexpr float kCapJumpHeight = 100;
constexpr Vec2 kCapPivot{0.5f, 0.736f};
constexpr Vec2 kCapAside{50, -40};
constexpr int kSpinningOffTag = 1;
constexpr float kPickUpSeconds = 0.3f;
constexpr float kPouringTilt = -15;

void showBottleAndCap(Tool& tool) {
    show(tool, kNormal | kSelect);
    tool.saveOriginPos();
}

/// Gives the cap its pivot, and answers the action that takes it off.
ActionPtr spinOff(Sprite& cap) {
    cap.setAnchor(kCapPivot);
    return together(rotateBy(kSpinSeconds, kFullTurn),
                    jumpBy(kSpinSeconds, kCapAside, kCapJumpHeight, 1));
}

/// Puts the cap back on and unlocks the tool.
ActionPtr spinBack(Tool& tool) {
    const auto seat = [&tool] {
        tool.getSelectSprite()->setAnchor(kAnchorCentre);
        tool.getSelectSprite()->setPosition(tool.getOriginSelect());
    };
    return sequence(together(rotateBy(kSpinSeconds, -kFullTurn),
                             jumpTo(kSpinSeconds, tool.getOriginSelect(), kCapJumpHeight, 1)),
                    call(seat), unlock(tool));
}

}  // namespace

/// The cap is drawn over the bottle.
void DefaultBottleLogic_1::execute(Tool* tool, bool /*activeTouch*/) {
    showBottleAndCap(*tool);
}

/// The bottle is drawn over its stopper.
void DefaultBottleLogic_2::execute(Tool* tool, bool /*activeTouch*/) {
    tool->getNormalSprite()->setZ(tool->getSelectSprite()->getZ() + 1);
    showBottleAndCap(*tool);
}

void UsingBottleLogic_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    makeOpaque(*tool, kUse);
    show(*tool, kUse);
    hide(*tool, kNormal);
    tool->getSelectSprite()->run(spinOff(*tool->getSelectSprite()), kSpinningOffTag);
    tool->getUseSprite()->run(
        together(glideToFinger(*tool, kPickUpSeconds), rotateTo(kPickUpSeconds, kPouringTilt)));
}

void AfterBottleLogic_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    Sprite& bottle = *tool->getUseSprite();
    bottle.stopAllActions();
    bottle.run(sequence(returnUpright(tool->getOriginUse(), kQuickReturn),
                        call([tool] { show(*tool, kNormal); }), setShown(false)));
    Sprite& cap = *tool->getSelectSprite();
    cap.run(sequence(delay(cap.hasAction(kSpinningOffTag) ? kSpinSeconds : 0), spinBack(*tool)));
}

/// The cap spins off and back on.
void ClickBottleLogic_1::execute(Tool* tool, bool /*activeTouch*/) {
    tool->setActionLock(true);
    Sprite& cap = *tool->getSelectSprite();
    cap.run(sequence(spinOff(cap), spinBack(*tool)));
}
