#pragma once

#include "framework/tools/OperateLogic.h"

/// Rinses away the bubbles that it has been given, as the tool passes over them.
class Logic_4 : public OperateLogic {
public:
    RUNTIME_CLASS(Logic_4);

    Logic_4() = default;

    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;
    /// Fades the bubbles away.
    void clearResults() override;
    /// Takes over those of the bubbles that it doesn't have yet.
    void addNode(const std::vector<engine::Ref<engine::Node>>& bubbles);

protected:
    explicit Logic_4(float checkInterval) : checkInterval_(checkInterval) {}

private:
    float checkInterval_ = 0.3f;
    engine::Vec2 lastPoint_;
};
