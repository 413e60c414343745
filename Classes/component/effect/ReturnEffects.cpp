// How a tool goes home when the finger lifts.

#include "Classes/component/effect/EffectSteps.h"
#include "framework/tools/ToolManager.h"

using namespace engine;
using namespace effect_steps;

DECLARE_EFFECT(AfterShadow);
DECLARE_EFFECT(AfterShadow_delay);
DECLARE_EFFECT(After_6_1);
DECLARE_EFFECT(After_6_1ext);
DECLARE_EFFECT(After_6_2);
DECLARE_EFFECT(MyAfterShadow_4);
DECLARE_EFFECT(AfterShadow_8);
DECLARE_EFFECT(AfterShadow_8_e);

namespace {

bool isHeld(const Tool& tool) {
    return ToolManager::getInstance()->isActive(&tool);
}

void returnOntoShadow(Tool& tool, UseSprite useSprite) {
    lockAndStop(tool);
    tool.getNormalSprite()->run(fadeIn(kQuickReturn));
    tool.getUseSprite()->run(
        sequence(returnUpright(tool.getOriginUse(), kQuickReturn), restAndUnlock(tool, useSprite)));
}

}  // namespace

/// Shows the normal sprite alone, at once, unless the tool is held.
void AfterShadow::execute(Tool* tool, bool /*activeTouch*/) {
    if (isHeld(*tool)) return;
    tool->stopToolAction();
    hide(*tool, kSelect | kUse);
    show(*tool, kNormal);
}

/// Unless the tool is held, it shrinks home without a lock; a use sprite that the station has
/// hidden comes back a little later.
void AfterShadow_delay::execute(Tool* tool, bool /*activeTouch*/) {
    constexpr float kRefillSeconds = 1.5f;
    if (isHeld(*tool)) return;
    tool->stopToolAction();
    const auto rest = [tool] {
        hide(*tool, kSelect);
        show(*tool, kNormal);
        if (tool->getUseSprite()->isVisible()) return;
        tool->run(after(kRefillSeconds, [tool] { show(*tool, kUse); }));
    };
    tool->getUseSprite()->run(sequence(
        together(moveTo(kSlowReturn, tool->getOriginUse()), scaleTo(kSlowReturn, 1)), call(rest)));
}

/// Goes home slowly; then all three sprites show.
void After_6_1::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    tool->getUseSprite()->run(sequence(returnUpright(tool->getOriginUse(), kSlowReturn),
                                       call([tool] { makeOpaque(*tool, kNormal); }),
                                       restAndUnlock(*tool, UseSprite::Shown)));
}

/// The same, but the normal and the select sprite stay as shown or hidden as they are.
void After_6_1ext::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    tool->getUseSprite()->run(sequence(returnUpright(tool->getOriginUse(), kSlowReturn),
                                       call([tool] { makeOpaque(*tool, kNormal); }), setShown(true),
                                       unlock(*tool)));
}

/// Goes slowly to where the select sprite stands.
void After_6_2::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    makeOpaque(*tool, kNormal);
    tool->getUseSprite()->run(sequence(returnUpright(tool->getOriginSelect(), kSlowReturn),
                                       restAndUnlock(*tool, UseSprite::Shown)));
}

/// Goes there without turning upright, and gives way to the select sprite.
void MyAfterShadow_4::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    tool->getUseSprite()->run(sequence(moveTo(kSlowReturn, tool->getOriginSelect()),
                                       call([tool] { show(*tool, kNormal | kSelect); }),
                                       setShown(false), unlock(*tool)));
}

/// Goes home quickly while its shadow fades back in.
void AfterShadow_8::execute(Tool* tool, bool /*activeTouch*/) {
    returnOntoShadow(*tool, UseSprite::Shown);
}

/// The same, and gives way to the select sprite.
void AfterShadow_8_e::execute(Tool* tool, bool /*activeTouch*/) {
    returnOntoShadow(*tool, UseSprite::Hidden);
}
