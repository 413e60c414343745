/*
 * Follows one finger from press to release for a widget. A touch that begins on a shown,
 * touch-enabled widget puts its id in `finger_`; later events count only if their id matches,
 * until the release empties it. At each step the virtual hook runs first and `touchCallback_`
 * second.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/Panel.h"

namespace engine {
namespace {

bool covers(const Node& node, Vec2 worldPoint) {
    return Rect({}, node.getContentSize()).contains(node.toLocal(worldPoint));
}

}  // namespace

Widget::Widget() {
    setAnchor(kAnchorCentre);
    addTouchListener({
        .swallows = true,
        .onBegan = [this](const Touch& touch) { return press(touch); },
        .onMoved = [this](const Touch& touch) { drag(touch); },
        .onEnded = [this](const Touch& touch) { release(touch, accepts(touch)); },
        .onCancelled = [this](const Touch& touch) { release(touch, false); },
    });
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // The whole chain of ancestors is asked, since a clipping panel further up can also cut the
    // point off.
    for (const Node* above = getParent(); above; above = above->getParent()) {
        const auto* panel = dynamic_cast<const Panel*>(above);
        if (panel && panel->isClipping() && !covers(*panel, worldPoint)) return false;
    }
    return covers(*this, worldPoint);
}

void Widget::setMargin(Margin margin) {
    margin_ = margin;
    if (auto* panel = dynamic_cast<Panel*>(getParent())) panel->layOut();
}

void Widget::onExit() {
    // A node that has left the scene never hears the end of its touch.
    if (std::exchange(finger_, std::nullopt)) onReleased(false);
}

// Asked again when the finger lifts, so a widget that was hidden or disabled during the touch
// reports `Cancelled`.
bool Widget::accepts(const Touch& touch) const {
    return touchEnabled_ && isShown() && hitTest(touch.location);
}

bool Widget::press(const Touch& touch) {
    if (!accepts(touch)) return false;
    // A second finger is swallowed but not followed: its id fails the tests in `drag` and
    // `release`.
    if (finger_) return true;
    finger_ = touch.id;
    onPressed(touch);
    report(TouchPhase::Began);
    return true;
}

void Widget::drag(const Touch& touch) {
    if (finger_ != touch.id) return;
    onDragged(touch);
    report(TouchPhase::Moved);
}

void Widget::release(const Touch& touch, bool onWidget) {
    if (finger_ != touch.id) return;
    // Emptied before the hook and callback run: if one of them takes the widget out of the scene,
    // `onExit` finds no finger and doesn't release twice.
    finger_.reset();
    onReleased(onWidget);
    report(onWidget ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Widget::report(TouchPhase phase) {
    // A copy, because the callback may replace itself.
    if (const TouchCallback callback = touchCallback_) callback(this, phase);
}

}  // namespace engine
