#include "Classes/component/depends/ScrollViewEx.h"

using namespace engine;

namespace {

constexpr float kDamping = 2;
constexpr float kDampingBeyondEnds = 8;

}  // namespace

void ScrollViewEx::onDragged(const Touch& touch) {
    const auto move = moveOf(touch);
    if (!move) return;
    const Vec2 damped = *move / (isBeyondEnds() ? kDampingBeyondEnds : kDamping);
    scrollContent(damped);
    recordMove(damped);
}
