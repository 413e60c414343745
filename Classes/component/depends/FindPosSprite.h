#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

/// A picture that one finger drags about the screen. Where it is dropped goes to the log, which
/// helps to find positions for other things.
class FindPosSprite : public engine::Sprite {
public:
    using Callback = std::function<void()>;

    /// Never null: without its picture the sprite is empty.
    static FindPosSprite* create(const std::string& picture);
    /// One that takes no touches.
    static FindPosSprite* createWithSpriteFrame(const engine::SpriteFrame& frame);

    /// Switching it off also ends a drag, without a callback.
    void setEnable(bool enabled) { enabled_ = enabled; }
    /// Called after each move that the sprite has followed.
    void setMoveCallback(const Callback& callback) { onMove_ = callback; }
    /// Called when the touch ends or is cancelled.
    void setEndCallback(const Callback& callback) { onEnd_ = callback; }
    /// With one, the sprite stays where it is, and this is called in place of the end callback.
    void setClickCallback(const Callback& callback) { onClick_ = callback; }

private:
    void listenToTouches();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded();

    bool enabled_ = true;
    bool held_ = false;
    int zAtTouchStart_ = 0;
    /// Where the position must stay, in the parent's space.
    engine::Rect bounds_;
    Callback onMove_;
    Callback onEnd_;
    Callback onClick_;
};
