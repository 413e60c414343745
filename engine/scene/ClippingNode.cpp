/*
 * Draws a node's children through the shape of a stencil node, and skips the clipping altogether
 * when no child is visible.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return pooled(new ClippingNode);
}

void ClippingNode::drawTree(const DrawContext& own, const DrawContext& forChildren) {
    if (std::ranges::none_of(getChildren(), [](const auto& child) { return child->isVisible(); })) {
        return;
    }
    const auto drawStencil = [&] {
        // Without a stencil this draws nothing, and the shape stays empty.
        if (stencil_) stencil_->render({own.renderer, own.transform});
    };
    own.renderer.clipToShape(drawStencil, alphaThreshold_, inverted_,
                             [&] { Node::drawTree(own, forChildren); });
}

}  // namespace engine
