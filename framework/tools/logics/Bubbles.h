#pragma once

#include "framework/tools/OperateLogic.h"

// What the logics do whose results are foam bubbles.

/// Whether the jet that slants down to the left from a world point passes over the bubble.
bool isBubbleCrossed(const engine::Node& bubble, engine::Vec2 point);

/// Takes the first few bubbles that the jet crosses from the logic, and shrinks them away.
void popCrossedBubbles(OperateLogic& owner, engine::Vec2 point, float seconds);

/// Takes all bubbles from the logic, and fades them away.
void fadeBubblesAway(OperateLogic& owner, float seconds);
