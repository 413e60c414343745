/*
 * Finds the foam bubbles under a slanting jet and takes them out of a logic's results at once, and
 * out of the scene after a short animation.
 */
#include "framework/tools/logics/Bubbles.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {

constexpr int kJetSamples = 50;
constexpr int kMostPoppedAtOnce = 10;
constexpr float kPoppedScale = 0.1f;

}  // namespace

bool isBubbleCrossed(const Node& bubble, Vec2 point) {
    const Rect area{bubble.toWorld(bubble.getAnchorInPoints()), bubble.getContentSize()};
    // The jet has slope 1 and is tested at 50 points. For (100, 300) they run from (2, 202) to
    // (100, 300).
    for (int sample = 1; sample <= kJetSamples; ++sample) {
        const float x = point.x * sample / kJetSamples;
        if (area.contains({x, x + point.y - point.x})) return true;
    }
    return false;
}

void popCrossedBubbles(OperateLogic& owner, Vec2 point, float seconds) {
    int popped = 0;
    // The loop walks a copy, since `removeResult` changes the logic's own list.
    for (const Ref<Node>& bubble : std::vector(owner.getLogicResults())) {
        if (!isBubbleCrossed(*bubble, point)) continue;
        owner.removeResult(bubble);
        bubble->run(sequence(scaleTo(seconds, kPoppedScale), removeSelf()));
        if (++popped == kMostPoppedAtOnce) return;
    }
}

void fadeBubblesAway(OperateLogic& owner, float seconds) {
    for (Node* bubble : owner.getLogicResults())
        bubble->run(sequence(fadeOut(seconds), removeSelf()));
    owner.forceClearResult();
}
