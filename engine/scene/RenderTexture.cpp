#include "engine/scene/RenderTexture.h"

#include <bit>
#include <cmath>

#include "engine/files/FileSystem.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

/// Clear texels kept round what has been drawn, so that filtering at the cut edge, on the two
/// finest levels of mipmaps too, sees the same transparent texels as in the whole picture.
constexpr float kCropBorder = 4;

/// The side of the centred part of a side of `whole` texels that holds the drawn span from `low`
/// to `high` and the border. The part starts on a cell's edge, so that the cells that are drawn
/// fall where they did; with `halving`, mipmaps of the part are those of the whole.
int croppedSide(int whole, float low, float high, bool halving) {
    constexpr int kStep = 2 * Coverage::kCell;
    if (whole % kStep != 0) return whole;
    const float centre = whole / 2.0f;
    const auto reach =
        static_cast<int>(std::ceil(std::max({centre - low, high - centre, 0.0f}) + kCropBorder));
    const int half = halving ? std::bit_ceil(static_cast<unsigned>(std::max(reach, kStep / 2)))
                             : (reach + kStep / 2 - 1) / (kStep / 2) * (kStep / 2);
    return std::min(whole, 2 * half);
}

}  // namespace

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

Sprite* RenderTexture::createCroppedSprite(bool shrinksSmoothly) const {
    const Size whole = getTexture()->getSize();
    const Rect drawn = getTexture()->getCoverage().getBounds();
    const Vec2 middle = whole.centre();
    const Rect span = drawn.isEmpty() ? Rect{middle, {}} : drawn;
    const auto side = [&](float length, float low, float high) {
        return croppedSide(static_cast<int>(length), low, high, shrinksSmoothly);
    };
    RenderTexture* part = create(side(whole.width, span.minX(), span.maxX()),
                                 side(whole.height, span.minY(), span.maxY()));
    if (!part) return nullptr;
    Sprite* picture = createSprite();
    picture->setPosition(part->getTexture()->getSize().centre());
    part->drawNode(*picture);
    const Vec2 cut = middle - part->getTexture()->getSize().centre();
    part->getTexture()->coverage_.copyMoved(getTexture()->getCoverage(),
                                            -static_cast<int>(cut.x) / Coverage::kCell,
                                            -static_cast<int>(cut.y) / Coverage::kCell);
    if (shrinksSmoothly) part->getTexture()->generateMipmaps();
    return part->createSprite();
}

Ref<Image> RenderTexture::readImage() const {
    return renderer().readPixels(framebuffer_->getTarget());
}

void RenderTexture::readImage(Image& into) const {
    renderer().readPixels(framebuffer_->getTarget(), into);
}

bool RenderTexture::saveToFile(const std::string& name) const {
    return readImage()->savePng(files().getWritablePath() + name);
}

}  // namespace engine
