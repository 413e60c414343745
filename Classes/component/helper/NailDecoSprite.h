#pragma once

#include <vector>

#include "engine/scene/Sprite.h"

/// A sticker that one finger drags and two scale and turn. Only one is held at a time.
class NailDecoSprite : public engine::Sprite {
public:
    static NailDecoSprite* create(const std::string& path);
    ~NailDecoSprite() override { dropTouches(); }
    virtual bool init(const std::string& path);

    virtual float getMinScale() const { return minScale_; }
    virtual void setMinScale(float scale) { minScale_ = scale; }
    virtual float getMaxScale() const { return maxScale_; }
    virtual void setMaxScale(float scale) { maxScale_ = scale; }
    virtual bool touchBegan(const engine::Touch& touch);
    virtual void touchMoved(const engine::Touch& touch);
    virtual void touchEnded(const engine::Touch& touch);
    virtual void touchcancel(const engine::Touch& touch) { letGo(touch); }
    /// Off at first.
    virtual void setTouchEnable(bool on);

    /// Moves the anchor under a world point; the picture stays where it is.
    void achorMagic(engine::Vec2 point);
    /// In the world, with every ancestor's scale and without rotation.
    engine::Rect getViewRect() const;
    /// In the world.
    void setactiveRect(const engine::Rect& rect) { activeRect_ = rect; }

    /// Called when the sticker is let go wholly outside the active rectangle.
    std::function<void(engine::Object*)> outOfAreaCallback;
    /// Whether any sticker is held.
    static inline bool isHasDecoSelect = false;

protected:
    void onExit() override { dropTouches(); }

private:
    /// How things stood when the second finger came down.
    struct Pinch {
        engine::Vec2 span;
        float scale = 1;
        float rotation = 0;
    };

    void initData(const std::string& path);
    bool claim(const engine::Touch& touch);
    /// Answers whether that was the last finger.
    bool letGo(const engine::Touch& touch);
    void dropTouches();
    void startPinch();
    void pinch();
    /// From the first finger to the second.
    engine::Vec2 getSpan() const { return held_[1].location - held_[0].location; }
    engine::Rect getGrabBox() const;

    float minScale_ = 0.3f;
    float maxScale_ = 1.2f;
    /// At most two, in the order they came.
    std::vector<engine::Touch> held_;
    Pinch pinch_;
    engine::Ref<engine::Sprite> highlight_;
    engine::Rect activeRect_;
};
