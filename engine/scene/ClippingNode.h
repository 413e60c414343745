#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil, a node in its own space that is never seen itself,
/// has an alpha above the threshold.
class ClippingNode : public Node {
public:
    static ClippingNode* create();

    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    /// Inverted, the children show everywhere else.
    void setInverted(bool inverted) { inverted_ = inverted; }

protected:
    void drawTree(const DrawContext& own, const DrawContext& forChildren) override;

private:
    Ref<Node> stencil_;
    float alphaThreshold_ = 0;
    bool inverted_ = false;
};

}  // namespace engine
