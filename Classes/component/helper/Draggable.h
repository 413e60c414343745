#pragma once

#include <string>

#include "engine/scene/Node.h"

/// What the nodes that a finger drags have in common.
class Draggable {
public:
    /// With this drag point the node follows the finger's movement instead.
    static constexpr engine::Vec2 kNoDragPoint{-1, -1};

    virtual ~Draggable() = default;

    /// The point of the node, in fractions of its size, that is kept under the finger.
    virtual engine::Vec2 getDragPoint() const { return dragPoint_; }
    virtual void setDragPoint(engine::Vec2 point) { dragPoint_ = point; }
    virtual bool getDragAble() const { return dragAble_; }
    virtual void setDragAble(bool dragAble) { dragAble_ = dragAble; }
    /// Free text for the owner.
    virtual std::string getData() const { return data_; }
    virtual void setData(std::string data) { data_ = std::move(data); }

protected:
    explicit Draggable(bool dragAble) : dragAble_(dragAble) {}

    /// Puts the drag point on `grip`, whatever the scale; without one, moves the node by `delta`.
    void drag(engine::Node& node, engine::Vec2 grip, engine::Vec2 delta) const {
        node.setPosition(dragPoint_ == kNoDragPoint
                             ? node.getPosition() + delta
                             : grip + node.getContentSize().at(node.getAnchor() - dragPoint_));
    }

private:
    engine::Vec2 dragPoint_ = kNoDragPoint;
    bool dragAble_;
    std::string data_;
};
