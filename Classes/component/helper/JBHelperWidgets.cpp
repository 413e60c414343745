/*
 * Finds named widgets and sets their touch callbacks, margins and pictures. The two margin setters
 * share changeMargin and differ in how they combine old and new values. widgetMoveBy instead works
 * out a whole margin through shifted and writes it after the movement, so that layout and position
 * agree.
 */
#include "Classes/component/helper/JBHelper.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace {

/// Gives each side that is not to be kept what `combine` makes of its present value and the given.
template <class Combine>
void changeMargin(Widget* widget, const Margin& given, Combine combine) {
    if (!widget || !widget->getMargin()) return;
    Margin margin = *widget->getMargin();
    for (const auto side : {&Margin::left, &Margin::top, &Margin::right, &Margin::bottom}) {
        // A kept side skips combine, so the marker never enters the sum: 10, 20, 30, 40 changed by
        // 5, kKeepSide, 0, 0 gives 15, 20, 30, 40.
        if (given.*side != JBHelper::kKeepSide) margin.*side = combine(margin.*side, given.*side);
    }
    widget->setMargin(margin);
}

// The top margin shrinks as y grows. From 20 on each side, a delta of (10, 5) gives left 30, top
// 15, right 10, bottom 25.
Margin shifted(const Margin& margin, Vec2 delta) {
    return {.left = margin.left + delta.x,
            .top = margin.top - delta.y,
            .right = margin.right - delta.x,
            .bottom = margin.bottom + delta.y};
}

}  // namespace

// The root itself may match. A match that is not a Widget gives null, and an empty callback leaves
// the present one in place.
Widget* JBHelper::findViewByName(Node* root, const std::string& name,
                                 const Widget::TouchCallback& callback) const {
    if (!root) return nullptr;
    Node* found = root->getName() == name ? root : root->findDescendant(name);
    auto* widget = dynamic_cast<Widget*>(found);
    if (widget && callback) widget->setTouchCallback(callback);
    return widget;
}

void JBHelper::addWidgetEvent(Widget* root, const std::string& name,
                              const Widget::TouchCallback& callback) {
    if (Widget* widget = findViewByName(root, name)) widget->setTouchCallback(callback);
}

void JBHelper::widgetMarginTo(Widget* widget, float left, float top, float right, float bottom) {
    changeMargin(widget, {left, top, right, bottom}, [](float, float given) { return given; });
}

void JBHelper::widgetMarginBy(Widget* widget, float left, float top, float right, float bottom) {
    changeMargin(widget, {left, top, right, bottom}, std::plus());
}

ActionPtr JBHelper::widgetMoveBy(Widget* widget, float seconds, Vec2 delta) {
    std::optional<Margin> margin;
    // The goal is fixed at this call, not when the action runs. It is a whole margin and not a
    // change, so writing it twice does not shift it twice.
    if (widget && widget->getMargin()) margin = shifted(*widget->getMargin(), delta);
    const auto writeMargin = [widget = Weak(widget), margin] {
        if (widget && margin) widget->setMargin(*margin);
    };
    if (seconds == 0) {
        // The margin comes last: a row or a column places the widget afresh from it.
        setPositionBy(widget, delta.x, delta.y);
        writeMargin();
        // The shift is already done, so the returned action must not add it again.
        delta = {};
    }
    return sequence(moveBy(seconds, delta), call(writeMargin));
}

void JBHelper::changeBoneSkin(Node* root, const std::string& childName,
                              const std::string& grandchildName, const std::string& path) {
    const Node* child = root ? root->getChildByName(childName) : nullptr;
    Node* grandchild = child ? child->getChildByName(grandchildName) : nullptr;
    if (auto* view = dynamic_cast<ImageView*>(grandchild)) view->loadTexture(path);
}
