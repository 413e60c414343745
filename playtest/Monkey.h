#pragma once

#include <random>
#include <vector>

#include "playtest/Finger.h"

/// Plays as a small child might: at random, but mostly on things that answer. It never says yes to
/// quitting, and leaves the game in the foreground with no finger down.
class Monkey {
public:
    explicit Monkey(Session& session);

    /// Starts moves for that many frames, and finishes the last.
    void play(long frames);

private:
    // Its moves.
    void tap();
    void doubleTap();
    void drag();
    void rub();
    void swipe();
    void pressBack();
    void leaveAndReturn();
    void idle();

    /// What may happen while the first finger is down.
    void interfere();
    void press(Finger& finger, engine::Vec2 place);
    void letGo(Finger& finger);
    /// On a tool, a cell or a button, more often than not.
    engine::Vec2 pickTarget();
    engine::Vec2 pickIn(const engine::Rect& area);
    float between(float low, float high);
    bool chance(float probability) { return between(0, 1) < probability; }

    Session& session_;
    Finger first_;
    Finger second_;
    std::mt19937 random_;
};
