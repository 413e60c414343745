#include "Classes/component/depends/TouchLayer.h"

using namespace engine;

TouchLayer* TouchLayer::create(Size size, Rgba color) {
    return createPooled<TouchLayer>(size, color);
}

bool TouchLayer::init(Size size, Rgba color) {
    setFill(color);
    setContentSize(size);
    setIgnoreAnchorForPosition(false);
    setAnchor(kAnchorCentre);
    addTouchListener({
        .swallows = false,
        .onBegan = std::bind_front(&TouchLayer::touchBegan, this),
        .onMoved = std::bind_front(&TouchLayer::touchMoved, this),
        .onEnded = std::bind_front(&TouchLayer::touchEnded, this),
        .onCancelled = std::bind_front(&TouchLayer::touchCanceled, this),
    });
    return true;
}

bool TouchLayer::touchBegan(const Touch& touch) {
    if (!boxContains(touch.location)) return false;
    report(TouchEventType::BEGAN);
    return true;
}

void TouchLayer::touchMoved(const Touch& /*touch*/) {
    report(TouchEventType::MOVED);
}

void TouchLayer::touchEnded(const Touch& touch) {
    if (boxContains(touch.location)) report(TouchEventType::ENDED);
}

void TouchLayer::touchCanceled(const Touch& /*touch*/) {
    report(TouchEventType::CANCELED);
}

void TouchLayer::report(TouchEventType type) {
    if (const Callback callback = touchCallback) callback(this, type);
}
