#pragma once

#include "Classes/component/helper/KeptOnScreen.h"
#include "Classes/component/helper/PixelShape.h"
#include "Classes/component/helper/ResponseSprite.h"

/// A sprite that is tapped, held and dragged, and tells how that goes.
class PVSprite : public ResponseSprite, public KeptOnScreen {
public:
    /// `CLICK` comes 0.15 s after the touch began, if it is over by then and has not moved the
    /// sprite. It and `LONG_TOUCH` come without a touch.
    enum TouchEventType {
        BEGAN,
        CLICK,
        LONG_TOUCH,
        MOVED,
        ENDED,
        ENDED_INSIDE,
        ENDED_OUTSIDE,
        CANCELED
    };

    static PVSprite* create(const std::string& path);
    virtual bool init(const std::string& path);

    /// A place for the owner to remember.
    virtual engine::Vec2 getOriginPos() const { return originPos_; }
    virtual void setOriginPos(engine::Vec2 position) { originPos_ = position; }
    /// Whether a touch must hit a drawn pixel. Such a touch is never a click.
    virtual bool getPixelAble() const { return pixelAble_; }
    virtual void setPixelAble(bool pixelAble) { pixelAble_ = pixelAble; }
    /// Between the sprite's centre and a rectangle's.
    virtual float getCloseDistance() const { return closeDistance_; }
    virtual void setCloseDistance(float distance) { closeDistance_ = distance; }

    void initImageData(const std::string& path) { shape_.load(path); }
    void setTextureAndImage(const std::string& path);
    /// For a point in the sprite's own space.
    bool isTouchInImage(engine::Vec2 point) const;
    void adjustPostion() { keepWithin(*this, visibleSize_); }

    using ResponseSprite::isContainRect;
    /// The first rectangle that is close, or `kNoRect`.
    int isContainRect() const;
    void checkRectCloseEvent();

    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void touchCanceled(const engine::Touch& touch);
    void longTouchCall(float /*seconds*/) { report(LONG_TOUCH, nullptr); }
    void clickCall(float seconds);

    std::function<void(PVSprite*, TouchEventType, const engine::Touch*)> touchCallback;
    std::function<void(PVSprite*, int id, RectEventType)> rectCallback;

private:
    static constexpr int kAlphaThreshold = 15;

    bool hasRectCallback() const override { return static_cast<bool>(rectCallback); }
    void reportRect(int id, RectEventType type) override;
    void report(TouchEventType type, const engine::Touch* touch);
    /// Answers whether the end is to be reported.
    bool endTouch();

    engine::Vec2 originPos_;
    PixelShape shape_{kAlphaThreshold};
    bool pixelAble_ = false;
    engine::Size visibleSize_;
    bool touchIsOver_ = false;
    engine::Vec2 positionAtTouch_;
    float closeDistance_ = 50;
    /// The rectangle of a `CLOSE` that has had no `AWAY` yet.
    std::optional<int> close_;
};
