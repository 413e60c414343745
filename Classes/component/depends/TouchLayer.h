#pragma once

#include <functional>
#include <string>

#include "engine/scene/ColorLayer.h"

/// A rectangle, centred on its position, that reports the touches which begin inside it without
/// keeping them from anything else. Scenes lay one over a figure to learn of taps on it.
class TouchLayer : public engine::ColorLayer {
public:
    /// A touch that ends outside the area is not reported at all.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using Callback = std::function<void(TouchLayer*, TouchEventType)>;

    static TouchLayer* create(engine::Size size, engine::Rgba color = {});
    virtual bool init(engine::Size size, engine::Rgba color);

    /// Free text for the owner.
    virtual std::string getData() const { return data_; }
    virtual void setData(std::string data) { data_ = std::move(data); }
    void setTouchEventCallBack(Callback callback) { touchCallback = std::move(callback); }

private:
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void touchCanceled(const engine::Touch& touch);
    void report(TouchEventType type);

    std::string data_;
    Callback touchCallback;
};
