#pragma once

#include "framework/tools/logics/Rubbing.h"

/// Fades parts step by step while the tool rubs over them. Each step sparkles and is reported as
/// done.
class Logic_8 : public OperateLogic_rect {
public:
    RUNTIME_CLASS(Logic_8);

    Logic_8() = default;

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;

protected:
    explicit Logic_8(Rubbing::Pace pace) : rubbing_(pace) {}
    /// Marks a step at a world point.
    virtual void sparkle(engine::Vec2 point);

private:
    Rubbing rubbing_{Rubbing::Pace{}};
};
