#include "Classes/component/depends/Capture.h"

#include "engine/scene/Director.h"

using namespace engine;

namespace {

RenderTexture* pictureOfSize(Size size) {
    return RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height), true);
}

/// Puts a node back as it stood when this was made.
class PoseKeeper {
public:
    explicit PoseKeeper(Node& node) : node_(node) {}
    ~PoseKeeper() {
        node_.setScale(scale_.x, scale_.y);
        node_.setIgnoreAnchorForPosition(ignoresAnchor_);
        node_.setPosition(position_);
        node_.setAnchor(anchor_);
    }

private:
    Node& node_;
    Vec2 scale_{node_.getScaleX(), node_.getScaleY()};
    bool ignoresAnchor_ = node_.ignoresAnchorForPosition();
    Vec2 position_ = node_.getPosition();
    Vec2 anchor_ = node_.getAnchor();
};

}  // namespace

float scaleToCover(Size size) {
    const Size visible = director().getVisibleSize();
    return std::max(size.width / visible.width, size.height / visible.height);
}

RenderTexture* captureCentred(const std::vector<Node*>& nodes, Size size, float scale) {
    RenderTexture* picture = pictureOfSize(size);
    for (Node* node : nodes) {
        if (!picture || !node) continue;
        const PoseKeeper keeper(*node);
        node->setIgnoreAnchorForPosition(false);
        node->setScale(scale);
        node->setAnchor(kAnchorCentre);
        node->setPosition(size.centre());
        picture->drawNode(*node);
    }
    return picture;
}

RenderTexture* captureScaled(Sprite& sprite, float scale) {
    sprite.setAnchor({});
    sprite.setPosition({});
    sprite.setScale(scale);
    RenderTexture* picture = pictureOfSize(sprite.getContentSize() * scale);
    if (picture) picture->drawNode(sprite);
    return picture;
}

RenderTexture* captureMiddleOfScreen(const std::vector<Node*>& nodes, Size size) {
    const Vec2 corner = director().getVisibleSize().centre() - size.centre();
    RenderTexture* picture = pictureOfSize(size);
    for (Node* node : nodes) {
        if (picture && node) picture->drawNode(*node, -corner);
    }
    return picture;
}
