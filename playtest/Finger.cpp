/*
 * Turns gestures into single touch events, each followed by one frame of the session. Every move
 * passes through `jumpTo`; glides and rubs work out each stride afresh, since an aimed point's
 * offset may change from frame to frame.
 */
#include "playtest/Finger.h"

#include "playtest/Session.h"

using namespace engine;

namespace {

/// Closer than this, the finger is there.
constexpr float kThere = 0.01f;
/// An aimed point that never settles must not keep the finger going for ever.
constexpr int kLongestGlide = 600;

}  // namespace

void Finger::press(Vec2 place) {
    requireDown(false);
    down_ = true;
    place_ = place;
    send(TouchPhase::Began);
}

void Finger::tap(Vec2 place) {
    press(place);
    lift();
}

void Finger::jumpTo(Vec2 place) {
    requireDown(true);
    place_ = place;
    send(TouchPhase::Moved);
}

void Finger::glideTo(Vec2 target) {
    requireDown(true);
    for (int move = 0; move < kLongestGlide && (placeFor(target) - place_).length() > kThere;
         ++move) {
        strideTowards(target);
    }
}

void Finger::rub(Vec2 first, Vec2 second, long moves) {
    if (!down_) press(first);
    glideTo(first);
    for (; moves > 0; --moves) {
        // A move that arrives counts like the others, and the next one heads back.
        if (strideTowards(second)) std::swap(first, second);
    }
}

bool Finger::strideTowards(Vec2 target) {
    // 50 points give ceil(2.5 - 0.01) = 3 strides, so this move covers a third of the way, about
    // 16.7 points. With no way left the count is 0, and the minimum of 1 below avoids a division
    // by zero.
    const Vec2 way = placeFor(target) - place_;
    const float strides = std::ceil(way.length() / kStride - kThere);
    jumpTo(place_ + way / std::max(strides, 1.0f));
    return strides <= 1;
}

Vec2 Finger::placeFor(Vec2 target) const {
    return aim_ ? target - aim_() : target;
}

void Finger::send(TouchPhase phase) {
    session_.getSimulation().touch(phase, place_, id_);
    session_.runFrame();
}

void Finger::end(TouchPhase phase) {
    requireDown(true);
    down_ = false;
    aim_ = {};
    send(phase);
}

void Finger::requireDown(bool wanted) const {
    if (down_ == wanted) return;
    throw std::runtime_error(down_ ? "the finger is already down" : "no finger is down");
}
