// How a tool's sprites are arranged when it is put on the strip.

#include "Classes/component/effect/EffectSteps.h"

using namespace engine;
using namespace effect_steps;

DECLARE_EFFECT(DefaultShadow_8);
DECLARE_EFFECT(DefaultShadow_8_action);
DECLARE_EFFECT(DefaultNext_Scale);
DECLARE_EFFECT(DefaultShadow_4_2_e);
DECLARE_EFFECT(DefaultShadow_4_2);
DECLARE_EFFECT(DefaultShadow_4_3);

namespace {

constexpr float kSecondsBetweenHops = 7;
constexpr float kBreathSeconds = 1.5f;
constexpr float kBreathScale = 0.85f;

void placeLike(Sprite& sprite, const Sprite& other) {
    sprite.setAnchor(other.getAnchor());
    sprite.setPosition(other.getPosition());
}

/// Use and select pictures of the tool's size then cover it exactly, whatever the drag point.
void stackSprites(Tool& tool) {
    show(tool, kNormal | kSelect | kUse);
    Sprite& use = *tool.getUseSprite();
    use.setPosition(tool.getContentSize().at(use.getAnchor()));
    placeLike(*tool.getSelectSprite(), use);
    tool.saveOriginPos();
}

}  // namespace

/// All three sprites, one over the other.
void DefaultShadow_8::execute(Tool* tool, bool /*activeTouch*/) {
    stackSprites(*tool);
}

/// The same, and the tool hops now and then until it is first used.
void DefaultShadow_8_action::execute(Tool* tool, bool /*activeTouch*/) {
    stackSprites(*tool);
    auto dip = call(
        [tool] { tool->getSelectSprite()->run(hopTwice(tool->getOriginSelect(), -kHopHeight)); });
    tool->getUseSprite()->run(repeatForever(sequence(delay(kSecondsBetweenHops), std::move(dip),
                                                     hopTwice(tool->getOriginUse(), kHopHeight))));
}

/// The button that leaves a station: it floats at the top of its box and breathes.
void DefaultNext_Scale::execute(Tool* tool, bool /*activeTouch*/) {
    show(*tool, kNormal);
    hide(*tool, kSelect);
    const Vec2 top = tool->getContentSize().at({0.5f, 1});
    tool->getNormalSprite()->setPosition(top);
    tool->getSelectSprite()->setPosition(top);
    tool->saveOriginPos();
    tool->getNormalSprite()->run(
        repeatForever(sequence(scaleTo(kBreathSeconds, 1), scaleTo(kBreathSeconds, kBreathScale))));
}

/// The use sprite lies over the select sprite and is held where that is anchored.
void DefaultShadow_4_2::execute(Tool* tool, bool /*activeTouch*/) {
    show(*tool, kNormal | kSelect | kUse);
    placeLike(*tool->getUseSprite(), *tool->getSelectSprite());
    tool->saveOriginPos();
}

/// The use sprite waits, hidden, with its drag point where the select sprite stands.
void DefaultShadow_4_2_e::execute(Tool* tool, bool /*activeTouch*/) {
    show(*tool, kNormal | kSelect);
    hide(*tool, kUse);
    tool->getUseSprite()->setPosition(tool->getSelectSprite()->getPosition());
    tool->saveOriginPos();
}

/// The use sprite stands low in front of the normal one.
void DefaultShadow_4_3::execute(Tool* tool, bool /*activeTouch*/) {
    constexpr double kHeightShare = 0.4;
    constexpr double kDrop = 3;
    show(*tool, kNormal | kUse);
    hide(*tool, kSelect);
    const Vec2 normal = tool->getNormalSprite()->getPosition();
    tool->getUseSprite()->setPosition(
        {normal.x, static_cast<float>(normal.y * kHeightShare - kDrop)});
    tool->saveOriginPos();
}
