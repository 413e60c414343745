#include "engine/scene/RenderTexture.h"

#include "engine/files/FileSystem.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, bool withStencil) {
    if (std::min(width, height) < 1 || std::max(width, height) > Image::kMaxSide) return nullptr;
    return pooled(new RenderTexture(width, height, withStencil));
}

RenderTexture::RenderTexture(int width, int height, bool withStencil)
    : framebuffer_(std::make_unique<Framebuffer>(width, height, withStencil)),
      sprite_(createSprite()) {
    addChild(sprite_);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::drawNode(Node& node, Vec2 offset) {
    const Transform onHost = node.getHost() ? node.getHost()->getTransform() : Transform{};
    paint([&](Renderer& renderer) { node.render({renderer, Transform::moved(offset) * onHost}); });
}

void RenderTexture::paint(const std::function<void(Renderer&)>& drawing) {
    renderer().drawInto(framebuffer_->getTarget(), [&] { drawing(renderer()); });
}

void RenderTexture::clear(Rgba color) {
    paint([color](Renderer& renderer) { renderer.clear(color); });
}

Texture* RenderTexture::getTexture() const {
    return framebuffer_->getTexture();
}

Sprite* RenderTexture::createSprite() const {
    Sprite* sprite = Sprite::create(SpriteFrame::of(getTexture()));
    sprite->setFlippedY(true);
    return sprite;
}

Ref<Image> RenderTexture::readImage() const {
    return renderer().readPixels(framebuffer_->getTarget());
}

bool RenderTexture::saveToFile(const std::string& name) const {
    return readImage()->savePng(files().getWritablePath() + name);
}

}  // namespace engine
