#pragma once

#include "Classes/component/helper/Draggable.h"
#include "Classes/component/helper/KeptOnScreen.h"
#include "engine/armature/Armature.h"

/// An armature that takes the touches inside a rectangle of its own space, even while it is hidden.
/// It is not dragged unless asked to be.
class PVArmature : public engine::Armature, public Draggable, public KeptOnScreen {
public:
    enum TouchEventType { BEGAN, LONG_TOUCH, MOVED, ENDED, ENDED_INSIDE, ENDED_OUTSIDE, CANCELED };

    /// Null unless an armature of that name has been loaded.
    static PVArmature* create(const std::string& name, const engine::Rect& touchRect);
    PVArmature() : Draggable(false) {}
    virtual bool init(const std::string& name, const engine::Rect& touchRect);

    /// The owner's text, not the armature's data.
    using Draggable::getData;
    const engine::Rect& getTouchRect() const { return touchRect_; }
    void setTouchRect(const engine::Rect& rect);
    /// While on, a red overlay follows the touch rectangle; switching off leaves it where it is.
    void setDebugMode(bool on);
    void adjustPostion();
    void longTouchCall(float /*seconds*/) { report(LONG_TOUCH); }

    std::function<void(PVArmature*, TouchEventType)> touchCallback;

private:
    void initDebugLayer();
    bool isInside(const engine::Touch& touch) const;
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void touchCanceled(const engine::Touch& touch);
    void report(TouchEventType type);

    engine::Rect touchRect_;
    bool debugMode_ = false;
    engine::Weak<engine::Node> debugLayer_;
};
