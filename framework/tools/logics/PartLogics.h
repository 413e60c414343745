#pragma once

#include "framework/tools/OperateLogic_rect.h"

// The logics that answer to the rectangles of the model's parts.

/// Reports the part under the tool as done, at every move over one.
class Logic_5 : public OperateLogic_rect {
public:
    RUNTIME_CLASS(Logic_5);

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
};

/// Hides the part under the tool and reports it as done, at every move over one.
class Logic_6 : public OperateLogic_rect {
public:
    RUNTIME_CLASS(Logic_6);

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
};

/// Changes nothing itself: it reports each phase of a touch that is over a part.
class Logic_7 : public OperateLogic_rect {
public:
    RUNTIME_CLASS(Logic_7);

    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;
    void touchClick(engine::Vec2 point) override;
};
