#pragma once

#include "framework/painting/ScribbleArmatureNode.h"
#include "framework/tools/OperateLogic.h"

/// Paints the picture `targetPath` on a part, which gets its canvas at the first touch.
class Logic_1 : public OperateLogic {
public:
    RUNTIME_CLASS(Logic_1);

    void dataRefresh() override;
    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    /// Fades the painting away.
    void clearResults() override;

private:
    void createCanvas();

    engine::Weak<ScribbleArmatureNode> canvas_;
};
