#pragma once

#include "engine/scene/Node.h"

/// For a node that can push itself back onto the screen. Its parent should stand unscaled at the
/// screen's origin.
class KeptOnScreen {
public:
    virtual ~KeptOnScreen() = default;

    virtual bool getNeedAdjustPostion() const { return needAdjust_; }
    virtual void setNeedAdjustPostion(bool needed) { needAdjust_ = needed; }
    /// How far the node may stand beyond each edge.
    void setAdjustPosOffset(float top, float bottom, float left, float right) {
        lowMargin_ = {left, bottom};
        highMargin_ = {right, top};
    }

protected:
    /// Does nothing unless it is needed.
    void keepWithin(engine::Node& node, engine::Size screen) const;

private:
    bool needAdjust_ = false;
    engine::Vec2 lowMargin_;
    engine::Vec2 highMargin_;
};
