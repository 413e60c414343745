#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Node.h"

namespace engine {

/// The room that a widget keeps round itself in a panel's row or column.
struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool operator==(const Margin&) const = default;
};

/// A node that, once it is touch-enabled, swallows the touches inside its box and follows one of
/// them at a time, unless it or an ancestor is hidden. Its anchor is its centre.
class Widget : public Node {
public:
    /// `Ended` is a release on the widget; a release elsewhere counts as `Cancelled`.
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    /// Replaces the one callback that a widget has.
    void setTouchCallback(TouchCallback callback) { touchCallback_ = std::move(callback); }
    /// Whether a world point lies in the widget's box and is not clipped away by a panel.
    bool hitTest(Vec2 worldPoint) const;

    /// Empty for a widget that has been given none.
    const std::optional<Margin>& getMargin() const { return margin_; }
    /// A parent that lines its widgets up does so again.
    void setMargin(Margin margin);

protected:
    Widget();

    void onExit() override;

    // What a kind of widget does about its finger, before the callback hears of it.
    virtual void onPressed(const Touch& /*touch*/) {}
    virtual void onDragged(const Touch& /*touch*/) {}
    virtual void onReleased(bool /*onWidget*/) {}

private:
    bool press(const Touch& touch);
    void drag(const Touch& touch);
    void release(const Touch& touch, bool onWidget);
    bool accepts(const Touch& touch) const;
    void report(TouchPhase phase);

    TouchCallback touchCallback_;
    std::optional<Margin> margin_;
    bool touchEnabled_ = false;
    std::optional<int> finger_;
};

}  // namespace engine
