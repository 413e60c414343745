#pragma once

#include <vector>

#include "engine/ui/Placement.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A widget that holds other nodes and places them again whenever it is resized. Its anchor is its
/// bottom left corner.
class Panel : public Widget {
public:
    enum class Arrangement {
        /// Each child stands where it, or its placement, says.
        Free,
        /// The child widgets are lined up from the top left corner, each inside its margin.
        Row,
        Column,
    };

    static Panel* create();

    void setContentSize(Size size) override;
    /// Has a child follow the rule from now on. How far the child is moved by hand or by a timeline
    /// is kept when the panel is resized.
    void place(Node& child, const Placement& placement);
    void setArrangement(Arrangement arrangement);
    void layOut();

    /// A colour behind the children.
    void setFill(Rgba color) { fill_ = color; }
    /// Whether the children are cut to the panel's box.
    bool isClipping() const { return clipping_; }
    void setClipping(bool clipping) { clipping_ = clipping; }

protected:
    Panel();

    void draw(const DrawContext& context) override;
    void drawTree(const DrawContext& own, const DrawContext& forChildren) override;

private:
    struct Placed {
        Weak<Node> node;
        Placement placement;
        Vec2 lastPosition;
    };

    void follow(Placed& placed);
    void lineUp();

    std::vector<Placed> placed_;
    Arrangement arrangement_ = Arrangement::Free;
    Rgba fill_;
    bool clipping_ = false;
};

}  // namespace engine
