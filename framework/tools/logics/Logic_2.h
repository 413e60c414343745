#pragma once

#include "framework/painting/ScribbleArmatureNode.h"
#include "framework/tools/OperateLogic.h"

/// Covers a part with the picture `targetPath`, which strokes then wipe away little by little.
/// Reports the beginning and the end of each stroke.
class Logic_2 : public OperateLogic {
public:
    RUNTIME_CLASS(Logic_2);

    void dataRefresh() override;
    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;

private:
    void startWiping();

    engine::Weak<ScribbleArmatureNode> canvas_;
    /// The last move, which is wiped again and again while the finger rests.
    engine::Vec2 strokeStart_;
    engine::Vec2 strokeEnd_;
};
