// How a tool answers a tap, or the choice of one of its items.

#include "Classes/component/effect/EffectSteps.h"

using namespace engine;
using namespace effect_steps;

DECLARE_EFFECT(ClickShadow);
DECLARE_EFFECT(Click_Switch_1);
DECLARE_EFFECT(ClickShadow_1_1);
DECLARE_EFFECT(ClickShadow_4);
DECLARE_EFFECT(ClickShadow_8);
DECLARE_EFFECT(MyClick_Fish);

namespace {

constexpr float kBlinkSeconds = 0.15f;

/// One sprite hops while the other dips; when they land, the sprites of `shownAtEnd` show.
void hopAndDip(Tool& tool, Sprite& hopper, Sprite& dipper, unsigned shownAtEnd) {
    lockAndStop(tool);
    makeOpaque(tool, kNormal);
    hopper.run(hopTwice(tool.getOriginUse(), kHopHeight));
    dipper.run(sequence(hopTwice(tool.getOriginDefault(), -kHopHeight),
                        call([&tool, shownAtEnd] { show(tool, shownAtEnd); }), unlock(tool)));
}

}  // namespace

/// Looks chosen, until another effect changes that.
void ClickShadow::execute(Tool* tool, bool /*activeTouch*/) {
    tool->stopToolAction();
    show(*tool, kSelect | kUse);
    hide(*tool, kNormal);
}

/// Swaps the normal sprite and the select sprite.
void Click_Switch_1::execute(Tool* tool, bool /*activeTouch*/) {
    for (Sprite* sprite : {tool->getSelectSprite(), tool->getNormalSprite()})
        sprite->setVisible(!sprite->isVisible());
}

/// The use sprite hops over the normal one.
void ClickShadow_1_1::execute(Tool* tool, bool /*activeTouch*/) {
    show(*tool, kNormal | kUse);
    hide(*tool, kSelect);
    hopAndDip(*tool, *tool->getUseSprite(), *tool->getNormalSprite(), kNormal | kSelect | kUse);
}

/// The use sprite hops over the select sprite; the normal one keeps still.
void ClickShadow_4::execute(Tool* tool, bool /*activeTouch*/) {
    show(*tool, kNormal | kSelect | kUse);
    hopAndDip(*tool, *tool->getUseSprite(), *tool->getSelectSprite(), kNormal | kSelect | kUse);
}

/// The select sprite hops over the normal one.
void ClickShadow_8::execute(Tool* tool, bool /*activeTouch*/) {
    show(*tool, kNormal | kSelect);
    hopAndDip(*tool, *tool->getSelectSprite(), *tool->getNormalSprite(), {});
}

/// The select sprite blinks.
void MyClick_Fish::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    makeOpaque(*tool, kNormal);
    tool->getSelectSprite()->run(
        sequence(fadeOut(kBlinkSeconds), fadeIn(kBlinkSeconds), unlock(*tool)));
}
