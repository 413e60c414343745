#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Node.h"

class Adapter;

/// A list of cells that scrolls inside the node's box, coasts on after a flick and springs back
/// from its ends. Items are counted from 1.
class GridView : public engine::Node {
public:
    enum Direction { kHorizontal = 0, kVertical = 1 };
    enum class ScrollState { Began = 0, Moved = 3, Ended = 5 };
    using Items = std::vector<engine::Ref<engine::Node>>;
    using ItemClick = std::function<void(GridView*, int index)>;
    using ScrollCallback = std::function<void(ScrollState, engine::Vec2 contentOffset)>;

    static GridView* create(engine::Size size);
    bool init(engine::Size size);

    /// The way the list scrolls, and how many cells stand side by side across it.
    void setDirection(int direction, int count);
    /// The gap between one line of cells and the next.
    void setVSpace(float space);
    /// The grid doesn't keep its adapter alive.
    void setAdapter(Adapter* adapter);
    void setOnItemClick(ItemClick callback) { onItemClick_ = std::move(callback); }
    void setScrollCallback(ScrollCallback callback) { onScroll_ = std::move(callback); }
    /// Whether the list coasts on after a flick.
    void setDecelerates(bool decelerates) { decelerates_ = decelerates; }

    /// Shows these in place of the others, from the start of the list.
    void setItems(Items items);
    int getItemCount() const { return static_cast<int>(items_.size()); }
    /// Null outside the list.
    engine::Node* getItemNode(int index) const;
    /// -1 for a node that is not in the list.
    int getItemIndex(const engine::Node* item) const;
    /// Lays the items out again and refreshes the adapter.
    void refresh();

    void scrollToLeftAndTop(float seconds, bool animated) { scrollTo(0, animated ? seconds : 0); }
    void scrollToRightAndBottom(float seconds, bool animated);
    /// Whether the list is moving by itself.
    bool isMoving() const;
    engine::Vec2 getContentOffset() const { return container_->getPosition(); }
    /// In world coordinates.
    engine::Rect getViewRect() const { return getWorldBox(); }

protected:
    bool touchBegin(const engine::Touch& touch);
    void touchMove(const engine::Touch& touch);
    void touchEnd(const engine::Touch& touch);
    void touchCancel(const engine::Touch& touch);
    virtual void handleMoveLogic(const engine::Touch& touch);
    virtual void handleReleaseLogic(const engine::Touch& touch);

    void onExit() override;
    void drawTree(const engine::DrawContext& own, const engine::DrawContext& forChildren) override;

private:
    void layOutItems();
    engine::Node* getTouchNode(const engine::Touch& touch) const;
    void cancelTouchedItem();
    void scrollCallback(ScrollState state) const;

    /// The way the content moves as the list scrolls towards its end.
    engine::Vec2 getForward() const;
    float getForwardShare(engine::Vec2 move) const;
    /// How far the list is scrolled past its start (negative) or its end.
    float getOvershoot() const { return scrolled_ - std::clamp(scrolled_, 0.0f, scrollRange_); }
    void setScrolled(float scrolled);
    void moveContainer(float distance);
    void scrollTo(float scrolled, float seconds);
    void stopMoving();
    void startDeceleration();
    void decelerate();

    engine::Ref<engine::Node> container_ = engine::Node::create();
    Items items_;
    engine::Weak<Adapter> adapter_;
    ItemClick onItemClick_;
    ScrollCallback onScroll_;
    bool vertical_ = true;
    int countAcross_ = 1;
    float space_ = 0;
    bool decelerates_ = true;
    float scrolled_ = 0;
    float scrollRange_ = 0;
    /// In points to a step.
    float speed_ = 0;

    std::optional<int> finger_;
    engine::Weak<engine::Node> touchedItem_;
    float movedDistance_ = 0;
    bool scrolling_ = false;
};
