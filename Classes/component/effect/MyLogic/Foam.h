#pragma once

#include "framework/tools/logics/Logic_2.h"
#include "framework/tools/logics/Logic_3.h"
#include "framework/tools/logics/Logic_4.h"

// The logics that raise foam on the model, and that rinse it away.

/// Foam up to a headful, which the station lifts in front of the model.
class MyLogic_1 : public Logic_3 {
public:
    RUNTIME_CLASS(MyLogic_1);
    MyLogic_1() : Logic_3({.bubbleZ = -1, .mostBubbles = 151, .usesBoneScale = true}) {}
};

/// Foam without end.
class MyLogic_5 : public Logic_3 {
public:
    RUNTIME_CLASS(MyLogic_5);
};

/// How often the game's rinses look for bubbles, in seconds.
inline constexpr float kRinseInterval = 0.1f;

/// A quick rinse.
class MyLogic_e4 : public Logic_4 {
public:
    RUNTIME_CLASS(MyLogic_e4);
    MyLogic_e4() : Logic_4(kRinseInterval) {}
};

/// Wipes a picture off a part, and pops the bubbles on its way.
class MyLogic_2 : public Logic_2 {
public:
    RUNTIME_CLASS(MyLogic_2);

    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;
    /// Fades the bubbles away.
    void clearResults() override;

    /// Takes the bubbles out of the list.
    void addNode(std::vector<engine::Ref<engine::Node>>& bubbles);
    /// Pops those that the tool crosses now.
    void checkBubbles();
    static bool isCrossRect(const engine::Node& bubble, engine::Vec2 point);

private:
    engine::Vec2 lastPoint_;
};
