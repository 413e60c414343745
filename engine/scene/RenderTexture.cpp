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

bool canBeMade(int width, int height) {
    return std::min(width, height) >= 1 && std::max(width, height) <= Image::kMaxSide;
}

/// A sprite of a render texture's picture, the right way up, that no one else holds.
Ref<Sprite> uprightSpriteOf(Texture* texture) {
    const Ref<Sprite> sprite = make<Sprite>();
    sprite->setFrame(SpriteFrame::of(texture));
    sprite->setFlippedY(true);
    return sprite;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, bool withStencil) {
    return pooled(createOwned(width, height, withStencil).get());
}

Ref<RenderTexture> RenderTexture::createOwned(int width, int height, bool withStencil) {
    if (!canBeMade(width, height)) return nullptr;
    return new RenderTexture(width, height, withStencil);
}

Ref<RenderTexture> RenderTexture::createPart(int width, int height, bool shrinksSmoothly) {
    if (!canBeMade(width, height)) return nullptr;
    return new RenderTexture(width, height, false, shrinksSmoothly);
}

Sprite* RenderTexture::drawCropped(Size size, bool shrinksSmoothly, const PartDrawing& drawing) {
    // Halved, a side is still whole cells, and its middle half starts on a cell's edge, so that
    // what is drawn into the part lands on the texels that it would have in the whole.
    const auto halvable = [](float side) {
        return static_cast<int>(side) % (4 * Coverage::kCell) == 0;
    };
    Size part = size;
    if (halvable(size.width) || halvable(size.height)) {
        constexpr float kProbeScale = 0.5f;
        const Ref<RenderTexture> probe = createOwned(static_cast<int>(size.width * kProbeScale),
                                                     static_cast<int>(size.height * kProbeScale));
        if (!probe) return nullptr;
        drawing(*probe, Transform::posed({}, 0, {kProbeScale, kProbeScale}));
        const Rect& reached = probe->getTexture()->getCoverage().getBounds();
        // Measured in the whole, the probe's bounds hold all that is drawn, and a little more.
        const auto inMiddleHalf = [&](float side, float low, float high) {
            return halvable(side) && low / kProbeScale >= side / 4 + kCropBorder &&
                   high / kProbeScale <= side * 3 / 4 - kCropBorder;
        };
        if (inMiddleHalf(size.width, reached.minX(), reached.maxX())) part.width /= 2;
        if (inMiddleHalf(size.height, reached.minY(), reached.maxY())) part.height /= 2;
    }
    const Ref<RenderTexture> picture =
        createPart(static_cast<int>(part.width), static_cast<int>(part.height), shrinksSmoothly);
    if (!picture) return nullptr;
    drawing(*picture, Transform::moved(part.centre() - size.centre()));
    return picture->createCroppedSprite(shrinksSmoothly);
}

RenderTexture::RenderTexture(int width, int height, bool withStencil, bool forMipmaps)
    : framebuffer_(std::make_unique<Framebuffer>(width, height, withStencil, forMipmaps)),
      sprite_(uprightSpriteOf(getTexture())) {
    addChild(sprite_);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::drawNode(Node& node, Vec2 offset) {
    drawNode(node, Transform::moved(offset));
}

void RenderTexture::drawNode(Node& node, const Transform& placed) {
    const Transform onHost = node.getHost() ? node.getHost()->getTransform() : Transform{};
    paint([&](Renderer& renderer) { node.render({renderer, placed * onHost}); });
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
    return pooled(uprightSpriteOf(getTexture()).get());
}

Sprite* RenderTexture::createCroppedSprite(bool shrinksSmoothly) const {
    const Size whole = getTexture()->getSize();
    const Rect drawn = getTexture()->getCoverage().getBounds();
    const Vec2 middle = whole.centre();
    const Rect span = drawn.isEmpty() ? Rect{middle, {}} : drawn;
    const auto side = [&](float length, float low, float high) {
        return croppedSide(static_cast<int>(length), low, high, shrinksSmoothly);
    };
    const int width = side(whole.width, span.minX(), span.maxX());
    const int height = side(whole.height, span.minY(), span.maxY());
    if (Size(width, height) == whole) return keep(shrinksSmoothly);
    // Only the part's texture outlives this call, in the sprite.
    const Ref<RenderTexture> part = createPart(width, height, shrinksSmoothly);
    if (!part) return nullptr;
    const Ref<Sprite> picture = uprightSpriteOf(getTexture());
    picture->setPosition(part->getTexture()->getSize().centre());
    part->drawNode(*picture);
    const Vec2 cut = middle - part->getTexture()->getSize().centre();
    part->getTexture()->coverage_.copyMoved(getTexture()->getCoverage(),
                                            -static_cast<int>(cut.x) / Coverage::kCell,
                                            -static_cast<int>(cut.y) / Coverage::kCell);
    return part->keep(shrinksSmoothly);
}

Sprite* RenderTexture::keep(bool shrinksSmoothly) const {
    if (shrinksSmoothly) getTexture()->generateMipmaps();
    return createSprite();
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
