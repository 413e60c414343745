#include "engine/scene/RenderTexture.h"

#include <bit>
#include <cmath>

#include "engine/files/FileSystem.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

/// Clear texels kept round what has been drawn, so that filtering at the cut edge, on the four
/// finest levels of mipmaps too, sees the same transparent texels as in the whole picture.
constexpr float kCropBorder = 8;
/// Where a part may start: a cell's edge, so that the cells of `Coverage` and the part's levels of
/// mipmaps, down to a texel a cell, are the whole's moved by whole texels of each level.
constexpr int kCropStep = Coverage::kCell;

/// Of a side of `whole` texels, where the part starts and how long it is that holds what is drawn
/// from `low` to `high` and the border. Its length is a power of two, as the whole's is, so that a
/// texture coordinate of the whole is one of the part scaled exactly.
std::pair<int, int> croppedSpan(int whole, float low, float high) {
    if (!std::has_single_bit(static_cast<unsigned>(whole)) || whole <= 2 * kCropStep) {
        return {0, whole};
    }
    const auto step = [](float texels, float (*round)(float)) {
        return static_cast<int>(round(texels / kCropStep)) * kCropStep;
    };
    const int first = std::max(0, step(low - kCropBorder, std::floor));
    const int last = std::min(whole, step(high + kCropBorder, std::ceil));
    const int length =
        static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(last - first, kCropStep))));
    if (length >= whole) return {0, whole};
    // Both powers of two, the whole less the length is a whole number of steps.
    return {std::min(first, whole - length), length};
}

/// A sprite of a render texture's picture, the right way up, that no one else holds.
Ref<Sprite> uprightSpriteOf(Texture* texture) {
    const Ref<Sprite> sprite = make<Sprite>();
    sprite->setFrame(SpriteFrame::of(texture));
    sprite->setFlippedY(true);
    return sprite;
}

}  // namespace

bool RenderTexture::canBeMade(int width, int height) {
    return std::min(width, height) >= 1 && std::max(width, height) <= Image::kMaxSide;
}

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
    // Halved, a side is still a power of two, and its middle half starts where a part may, so
    // that what is drawn into the part lands on the texels that it would have in the whole.
    const auto halvable = [](float side) {
        const auto texels = static_cast<unsigned>(side);
        return std::has_single_bit(texels) && texels >= 4 * kCropStep;
    };
    Size part = size;
    if (!renderer().drawsWhole() && (halvable(size.width) || halvable(size.height))) {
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
    while (true) {
        // Only a picture that may be kept whole needs room for the smaller levels.
        const Ref<RenderTexture> picture =
            createPart(static_cast<int>(part.width), static_cast<int>(part.height),
                       shrinksSmoothly && part == size);
        if (!picture) return nullptr;
        const Vec2 origin = size.centre() - part.centre();
        drawing(*picture, Transform::moved(-origin));
        const Rect kept = picture->partToKeep(origin, size);
        // The part is where it would be in the whole; rarely, that reaches past the middle half.
        if (part == size || Rect{origin, part}.intersection(kept) == kept) {
            return picture->cropTo(kept, origin, size, shrinksSmoothly);
        }
        part = size;
    }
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

void RenderTexture::resize(int width, int height) {
    if (!canBeMade(width, height)) return;
    framebuffer_ = std::make_unique<Framebuffer>(width, height, false);
    sprite_->setFrame(SpriteFrame::of(getTexture()));
}

Texture* RenderTexture::getTexture() const {
    return framebuffer_->getTexture();
}

Sprite* RenderTexture::createSprite() const {
    return pooled(uprightSpriteOf(getTexture()).get());
}

Sprite* RenderTexture::createCroppedSprite(bool shrinksSmoothly) const {
    const Size whole = getTexture()->getSize();
    return cropTo(partToKeep({}, whole), {}, whole, shrinksSmoothly);
}

Rect RenderTexture::partToKeep(Vec2 origin, Size whole) const {
    if (renderer().drawsWhole()) return {-origin, whole};
    const Rect drawn = getTexture()->getCoverage().getBounds();
    const Rect span =
        drawn.isEmpty() ? Rect{whole.centre(), {}} : Rect{drawn.origin + origin, drawn.size};
    const auto [left, width] = croppedSpan(static_cast<int>(whole.width), span.minX(), span.maxX());
    const auto [bottom, height] =
        croppedSpan(static_cast<int>(whole.height), span.minY(), span.maxY());
    return {{static_cast<float>(left), static_cast<float>(bottom)},
            {static_cast<float>(width), static_cast<float>(height)}};
}

Sprite* RenderTexture::cropTo(const Rect& kept, Vec2 origin, Size whole,
                              bool shrinksSmoothly) const {
    const Size size = getTexture()->getSize();
    const Rect here{kept.origin - origin, kept.size};
    Sprite* sprite = nullptr;
    if (here == Rect{{}, size}) {
        sprite = keep(shrinksSmoothly);
    } else {
        // Only the part's texture outlives this call, in the sprite.
        const Ref<RenderTexture> part = createPart(
            static_cast<int>(kept.size.width), static_cast<int>(kept.size.height), shrinksSmoothly);
        if (!part) return nullptr;
        const Ref<Sprite> picture = uprightSpriteOf(getTexture());
        picture->setPosition(size.centre() - here.origin);
        part->drawNode(*picture);
        part->getTexture()->coverage_.copyMoved(getTexture()->getCoverage(),
                                                -static_cast<int>(here.minX()) / Coverage::kCell,
                                                -static_cast<int>(here.minY()) / Coverage::kCell);
        sprite = part->keep(shrinksSmoothly);
    }
    // The whole's size and middle, so it stands where the whole would have and draws as it would.
    sprite->showAsPartOf(whole, kept.origin);
    return sprite;
}

Sprite* RenderTexture::keep(bool shrinksSmoothly) const {
    if (shrinksSmoothly) getTexture()->generateMipmaps();
    return createSprite();
}

void RenderTexture::findCoverage() {
    Texture& texture = *getTexture();
    const int width = static_cast<int>(texture.getSize().width);
    const int height = static_cast<int>(texture.getSize().height);
    Image image(width, height);
    readImage(image);
    // The rows as the texture stores them, the bottom one first.
    image.flipVertically();
    const std::span<const Rgba> pixels = image.getPixels();
    texture.coverage_.clear();
    for (int top = 0; top < height; top += Coverage::kCell) {
        const int rows = std::min(Coverage::kCell, height - top);
        texture.coverage_.addPixels(pixels.subspan(top * width, rows * width), top);
    }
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
