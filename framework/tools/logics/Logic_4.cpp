/*
 * Pops those of its result bubbles that a jet from the finger crosses, checking on a timer for as
 * long as the touch lasts, so that a resting finger goes on popping.
 */
#include "framework/tools/logics/Logic_4.h"

#include "engine/core/Scheduler.h"
#include "framework/tools/logics/Bubbles.h"

using namespace engine;

namespace {

constexpr const char* kCheckKey = "check";
constexpr float kPopSeconds = 0.3f;
constexpr float kClearSeconds = 0.3f;

}  // namespace

void Logic_4::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    lastPoint_ = point;
    scheduler().schedule(this, kCheckKey, checkInterval_,
                         [this](float) { popCrossedBubbles(*this, lastPoint_, kPopSeconds); });
}

void Logic_4::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    lastPoint_ = current;
}

void Logic_4::touchEnd(Vec2 point) {
    OperateLogic::touchEnd(point);
    scheduler().unschedule(this, kCheckKey);
}

void Logic_4::clearResults() {
    fadeBubblesAway(*this, kClearSeconds);
}

// Handing bubbles over as results is what lets the timer and `clearResults` find them.
void Logic_4::addNode(const std::vector<Ref<Node>>& bubbles) {
    for (Node* bubble : bubbles) addResult(bubble);
}
