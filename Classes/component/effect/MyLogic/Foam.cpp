/*
 * Pops bubbles on a timer for as long as the touch lasts, so they burst under a resting finger
 * too, while Logic_2 does the wiping. The moves only record the latest point, which checkBubbles
 * reads ten times a second. touchDown must set that point before the timer starts, and touchEnd
 * takes the timer off again.
 */
#include "Classes/component/effect/MyLogic/Foam.h"

#include "engine/core/Scheduler.h"
#include "framework/tools/logics/Bubbles.h"

using namespace engine;

namespace {

constexpr const char* kCheckKey = "checkBubbles";
constexpr float kPopSeconds = 0.2f;
constexpr float kClearSeconds = 0.1f;

}  // namespace

void MyLogic_2::touchDown(Vec2 point) {
    // First, since a listener to the base's report may end the touch.
    lastPoint_ = point;
    scheduler().schedule(this, kCheckKey, kRinseInterval, [this](float) { checkBubbles(); });
    Logic_2::touchDown(point);
}

void MyLogic_2::touchMove(Vec2 previous, Vec2 current) {
    Logic_2::touchMove(previous, current);
    lastPoint_ = current;
}

void MyLogic_2::touchEnd(Vec2 point) {
    Logic_2::touchEnd(point);
    scheduler().unschedule(this, kCheckKey);
}

void MyLogic_2::clearResults() {
    fadeBubblesAway(*this, kClearSeconds);
}

void MyLogic_2::addNode(std::vector<Ref<Node>>& bubbles) {
    // The exchange empties the caller's list before the first bubble is handed on, and the
    // temporary holds the references until the loop ends.
    for (Node* bubble : std::exchange(bubbles, {})) addResult(bubble);
}

void MyLogic_2::checkBubbles() {
    popCrossedBubbles(*this, lastPoint_, kPopSeconds);
}

bool MyLogic_2::isCrossRect(const Node& bubble, Vec2 point) {
    return isBubbleCrossed(bubble, point);
}
