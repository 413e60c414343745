#pragma once

#include <functional>

#include "engine/actions/Actions.h"
#include "framework/tools/Effect.h"
#include "framework/tools/Tool.h"

/// The steps that the tools' effects are made of. The actions run on a tool's own sprites, so they
/// can't outlive the tool that they refer to.
namespace effect_steps {

/// How long a tool takes to come to the finger, and to go home.
inline constexpr float kQuickPickUp = 0.15f;
inline constexpr float kQuickReturn = 0.3f;
inline constexpr float kSlowReturn = 0.5f;
inline constexpr float kHopHeight = 30;

/// Sets of a tool's sprites, joined with `|`.
enum Sprites : unsigned { kNormal = 1, kSelect = 2, kUse = 4 };
void show(Tool& tool, unsigned sprites);
void hide(Tool& tool, unsigned sprites);
void makeOpaque(Tool& tool, unsigned sprites);

void lockAndStop(Tool& tool);
engine::ActionPtr unlock(Tool& tool);

/// Whether the use sprite is part of the tool's look at rest.
enum class UseSprite { Shown, Hidden };
/// Shows the tool as it looks on the strip, and lets it be picked up again.
engine::ActionPtr restAndUnlock(Tool& tool, UseSprite useSprite);

/// Brings a sprite to the finger. It goes along with every move that the finger makes meanwhile, so
/// only the distance at which it started is made up over time.
engine::ActionPtr glideToFinger(Tool& tool, float seconds);
/// Moves a sprite to a place while it turns upright.
engine::ActionPtr returnUpright(engine::Vec2 place, float seconds);
/// Two hops that end at a place; with a negative height, two dips.
engine::ActionPtr hopTwice(engine::Vec2 place, float height);

/// Lays an eye pad on the middle of a tool, as scenery that takes no touches.
void addPad(Tool& tool, engine::Sprite& pad);
/// Whether a place in the tool's space lies left of its middle.
bool isOnLeftHalf(const Tool& tool, engine::Vec2 place);

}  // namespace effect_steps
