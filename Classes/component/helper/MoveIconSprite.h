#pragma once

#include "Classes/component/helper/ResponseSprite.h"

/// An icon that jumps under the finger wherever a touch begins, and follows it. It lets the touch
/// through to others.
class MoveIconSprite : public ResponseSprite {
public:
    enum TouchEventType { MOVED = 1, ENDED, ENDED_INSIDE, ENDED_OUTSIDE, CANCELED };

    static MoveIconSprite* create(const std::string& path);
    virtual bool init(const std::string& path);

    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void touchCanceled(const engine::Touch& touch);

    std::function<void(MoveIconSprite*, TouchEventType)> touchCallback;
    std::function<void(MoveIconSprite*, int id, RectEventType)> rectCallback;

protected:
    /// Resets the response point to the anchor.
    void onEnter() override;

private:
    bool hasRectCallback() const override { return static_cast<bool>(rectCallback); }
    void reportRect(int id, RectEventType type) override;
    void report(TouchEventType type);
};
