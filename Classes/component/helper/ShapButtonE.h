#pragma once

#include "Classes/component/helper/PixelShape.h"
#include "engine/scene/Sprite.h"

/// A button with the shape of its picture. It takes touches even while it is hidden.
class ShapButtonE : public engine::Sprite {
public:
    /// `ENDED` is always followed by one of the two after it.
    enum TouchEventType { BEGAN, LONG_TOUCH, MOVED, ENDED, ENDED_OUTSIDE, ENDED_INSIDE, CANCELED };

    static ShapButtonE* create(const std::string& path);
    bool init(const std::string& path);

    virtual std::string getData() const { return data_; }
    virtual void setData(std::string data) { data_ = std::move(data); }
    virtual float getLongTouchTime() const { return longTouchTime_; }
    virtual void setLongTouchTime(float seconds) { longTouchTime_ = seconds; }

    bool isTouchInImage(const engine::Touch& touch) const;
    void initImageData(const std::string& path) { shape_.load(path); }
    void setTextureAndImageData(const std::string& path);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& /*touch*/) { report(MOVED); }
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCanceled(const engine::Touch& touch);
    void longTouchCall(float /*seconds*/) { report(LONG_TOUCH); }

    std::function<void(ShapButtonE*, TouchEventType)> touchCallback;

private:
    static constexpr int kAlphaThreshold = 25;

    void report(TouchEventType type);

    std::string data_;
    float longTouchTime_ = 0.3f;
    PixelShape shape_{kAlphaThreshold};
};
