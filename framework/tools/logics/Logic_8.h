#pragma once

#include "framework/tools/OperateLogic_rect.h"

/// Fades parts step by step while the tool rubs over them. Each step sparkles and is reported as
/// done.
class Logic_8 : public OperateLogic_rect {
public:
    RUNTIME_CLASS(Logic_8);

    Logic_8() = default;

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;

protected:
    struct Rubbing {
        /// Counted over all parts, and from one stroke to the next.
        int movesPerStep = 42;
        /// A part that is no more opaque than this fades no further.
        int threshold = 50;
        int step = 51;
        int sparkleZ = 0;
    };

    explicit Logic_8(Rubbing rubbing) : rubbing_(rubbing) {}
    /// One burst of the tool's particles at a world point.
    virtual void sparkle(engine::Vec2 point);

private:
    Rubbing rubbing_;
    int moves_ = 0;
};
