#pragma once

#include <functional>

#include "framework/tools/OperateLogic_rect.h"

/// Counts a tool's moves over the model's parts, and every so often fades the part under it.
class Rubbing {
public:
    struct Pace {
        /// Counted over all parts, and from one stroke to the next.
        int movesPerStep = 42;
        /// A part that is no more opaque than this fades no further.
        int threshold = 50;
        int step = 51;
    };

    explicit Rubbing(Pace pace) : pace_(pace) {}

    /// One move of a logic's tool at a world point. A step is reported as done and sparkles before
    /// the part fades.
    void rub(const OperateLogic_rect& logic, engine::Vec2 point,
             const std::function<void()>& sparkle);

private:
    Pace pace_;
    int moves_ = 0;
};

/// Adds one burst of a logic's particles to its layer, at a world point.
void addSparkle(const OperateLogic& logic, engine::Vec2 point, int z = 0);
