#pragma once

#include <deque>
#include <optional>

#include "engine/ui/Panel.h"

namespace engine {

/// A window on a larger container, which the finger drags along one axis and can fling. Flings,
/// bounces and automatic scrolls run in `update`, so `unscheduleUpdate` ends them for good.
class ScrollView : public Panel {
public:
    enum class Direction { Horizontal, Vertical };

    /// Places along the range, in percent: the left or top end, and the right or bottom end.
    static constexpr float kStart = 0;
    static constexpr float kEnd = 100;

    /// It is horizontal, clips, and does not bounce.
    static ScrollView* create();

    /// The node to which the scrolled content is added.
    Node* getInnerContainer() const { return inner_; }
    /// The container is never smaller than the view.
    void setInnerContainerSize(Size size);
    void setContentSize(Size size) override;
    void setDirection(Direction direction);
    /// How many points the content can be pulled or flung beyond an end, from where it bounces
    /// back; 0 switches bouncing off.
    void setBounceLimit(float points) { bounceLimit_ = points; }

    /// Points scrolled from the start; outside 0 to `getRange` while the content is beyond an end.
    float getOffset() const { return offset_; }
    float getRange() const;
    bool isBeyondEnds() const { return offset_ != withinEnds(offset_); }
    void jumpToPercent(float percent);
    /// Scrolls by itself, until it arrives or a finger takes over.
    void scrollToPercent(float percent, float seconds, bool easeOut);

    void update(float seconds) override;

protected:
    ScrollView();

    void onPressed(const Touch& touch) override;
    void onDragged(const Touch& touch) override;
    void onReleased(bool onWidget) override;

    /// A touch's last move in the view's space; nothing unless both of its ends are on the view.
    std::optional<Vec2> moveOf(const Touch& touch) const;
    /// Moves the content along its axis, only half as far while it is beyond an end.
    void scrollContent(Vec2 move);
    /// Notes a move; the last few of them make the fling.
    void recordMove(Vec2 move);

private:
    struct RecordedMove {
        float distance;
        float seconds;
    };
    struct Glide {
        float from;
        float to;
        float seconds;
        bool easeOut;
        double elapsed = 0;
    };

    float along(Vec2 move) const { return direction_ == Direction::Horizontal ? -move.x : move.y; }
    float withinEnds(float offset) const { return std::clamp(offset, 0.0f, getRange()); }
    float secondsSinceLastMove() const;
    float flingVelocity() const;
    void setOffset(float offset);
    void fitContainer();
    void halt();
    void coast(float seconds);
    void glide(float seconds);
    void bounceBack();

    Ref<Node> inner_ = Node::create();
    Size wantedInnerSize_;
    Direction direction_ = Direction::Horizontal;
    float bounceLimit_ = 0;
    float offset_ = 0;
    float velocity_ = 0;
    std::optional<Glide> glide_;
    std::deque<RecordedMove> moves_;
    std::int64_t lastMoveMillis_ = 0;
};

}  // namespace engine
