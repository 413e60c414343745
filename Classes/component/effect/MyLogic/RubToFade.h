#pragma once

#include "framework/tools/logics/Logic_8.h"

// The logics that fade a part step by step while the tool rubs over it.

/// Five slow steps.
class Logic_8_s : public OperateLogic_rect {
public:
    RUNTIME_CLASS(Logic_8_s);

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;

private:
    Rubbing rubbing_{{.movesPerStep = 22}};
};

/// Seventeen quick, small steps, with sparkles above the tools.
class MyLogic_8 : public Logic_8 {
public:
    RUNTIME_CLASS(MyLogic_8);
    MyLogic_8() : Logic_8({.movesPerStep = 7, .threshold = 14, .step = 15}) {}

protected:
    void sparkle(engine::Vec2 point) override;
};

/// Three quick, large steps that leave a trace. Its own particles come to the front as its sparkle.
class MyLogic_8_ext : public Logic_8 {
public:
    RUNTIME_CLASS(MyLogic_8_ext);
    MyLogic_8_ext() : Logic_8({.movesPerStep = 7, .threshold = 49, .step = 80}) {}

protected:
    void sparkle(engine::Vec2 point) override;
};
