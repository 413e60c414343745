/*
 * Keeps children where their placements put them as the panel changes size, and draws the fill and
 * the clipping. A layout first follows every stored placement, then lets a row or a column
 * override the positions of the child widgets. A child may leave without notice: its entry is
 * dropped at the next layout.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

namespace engine {

Panel::Panel() {
    setAnchor({});
}

Panel* Panel::create() {
    return pooled(new Panel);
}

void Panel::setContentSize(Size size) {
    Widget::setContentSize(size);
    layOut();
}

void Panel::place(Node& child, const Placement& placement) {
    // A child has one rule at most, so a new one replaces the old.
    std::erase_if(placed_, [&child](const Placed& placed) { return placed.node == &child; });
    // With the present position noted as the last one, the first `follow` puts the child exactly
    // where the rule says.
    follow(placed_.emplace_back(Placed{&child, placement, child.getPosition()}));
}

void Panel::setArrangement(Arrangement arrangement) {
    arrangement_ = arrangement;
    layOut();
}

void Panel::layOut() {
    std::erase_if(placed_, [this](const Placed& placed) {
        return !placed.node || placed.node->getParent() != this;
    });
    for (Placed& placed : placed_) follow(placed);
    if (arrangement_ != Arrangement::Free) lineUp();
}

void Panel::follow(Placed& placed) {
    Node& node = *placed.node;
    const Vec2 position = placed.placement.positionIn(getContentSize());
    // Only the change in the rule's result is applied. If the rule gave x = 100, a timeline moved
    // the child to 130 and the rule now gives 150, the child goes to 180.
    node.setPosition(node.getPosition() - std::exchange(placed.lastPosition, position) + position);
    if (placed.placement.sizeShare) node.setContentSize(placed.placement.sizeIn(getContentSize()));
}

void Panel::lineUp() {
    Vec2 corner{0, getContentSize().height};
    for (const auto& child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child.get());
        if (!widget) continue;
        const Margin margin = widget->getMargin().value_or(Margin{});
        const Size size = widget->getContentSize();
        // In a panel 200 high, a first widget 40 high with a top margin of 10 has its bottom edge
        // at 150. The anchor's distance is added because a position refers to the anchor, not to
        // the corner.
        widget->setPosition(corner + Vec2{margin.left, -margin.top - size.height} +
                            widget->getAnchorInPoints());
        if (arrangement_ == Arrangement::Row) {
            corner.x += margin.left + size.width + margin.right;
        } else {
            corner.y -= margin.top + size.height + margin.bottom;
        }
    }
}

void Panel::draw(const DrawContext& context) {
    if (fill_.a == 0) return;
    const Rgba color = premultiplied(fill_.rgb(), context.opacity * fill_.a / kOpaque);
    context.renderer.drawQuad({}, makeQuad(context.transform, {{}, getContentSize()}, {}, color));
}

void Panel::drawTree(const DrawContext& own, const DrawContext& forChildren) {
    if (!clipping_) return Widget::drawTree(own, forChildren);
    own.renderer.clipToRect(own.transform.apply(Rect({}, getContentSize())),
                            [&] { Widget::drawTree(own, forChildren); });
}

}  // namespace engine
