#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Geometry.h"

namespace engine {

/// One finger on the screen, in world coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The fingers that went through one phase together.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    std::vector<Touch> touches;
};

/// What a node does about touches; see `Node::addTouchListener`. Every touch is offered to
/// `onBegan`, wherever it is and whether or not the node is visible. Answering true claims it, and
/// only a claimed touch reaches the other handlers, any of which may be empty.
struct TouchHandlers {
    /// Whether a claimed touch is kept from the listeners behind this one.
    bool swallows = false;
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
};

/// A set of handlers that a node has registered.
class TouchListener : public Object {
public:
    explicit TouchListener(TouchHandlers handlers) : handlers_(std::move(handlers)) {}

    const TouchHandlers& getHandlers() const { return handlers_; }
    /// A removed listener hears nothing more, not even the end of a touch it has claimed.
    void remove() { removed_ = true; }
    bool isRemoved() const { return removed_; }

private:
    TouchHandlers handlers_;
    bool removed_ = false;
};

}  // namespace engine
