#pragma once

#include "framework/painting/ScribbleArmatureNode.h"
#include "framework/tools/OperateLogic.h"

/// Wipes what other logics have painted on the parts listed in `boneName` as "{a,b}". Reports the
/// beginning and the end of each stroke, also when it has nothing to wipe.
class Logic_11 : public OperateLogic {
public:
    RUNTIME_CLASS(Logic_11);

    void dataRefresh() override;
    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;

protected:
    /// Gives every canvas this tool's brush, set to erase.
    void useEraser();

private:
    void collectCanvases();

    std::vector<engine::Ref<ScribbleArmatureNode>> canvases_;
    /// The parts that have no canvas yet.
    std::vector<std::string> pendingParts_;
};
