#include "engine/scene/RenderTexture.h"

#include <bit>
#include <cmath>

#include "engine/files/FileSystem.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

/// Clear texels kept round what has been drawn, so that filtering at the cut edge, on the three
/// finest levels of mipmaps too, sees the same transparent texels as in the whole picture.
constexpr float kCropBorder = 4;

/// Of a side of `whole` texels, where the part starts and how long it is that holds what is drawn
/// from `low` to `high` and the border. It starts on a cell's edge, so that the cells that are
/// drawn fall where they did, and the part's mipmaps are the whole's down to a texel a cell; with
/// `halving` its length is a power of two, as mipmaps need.
std::pair<int, int> croppedSpan(int whole, float low, float high, bool halving) {
    constexpr int kCell = Coverage::kCell;
    if (whole % (2 * kCell) != 0) return {0, whole};
    const int first =
        std::max(0, static_cast<int>(std::floor((low - kCropBorder) / kCell)) * kCell);
    const int last =
        std::min(whole, static_cast<int>(std::ceil((high + kCropBorder) / kCell)) * kCell);
    int length = std::max(last - first, 2 * kCell);
    if (halving) length = static_cast<int>(std::bit_ceil(static_cast<unsigned>(length)));
    if (length >= whole) return {0, whole};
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
    // Halved, a side is still whole cells, and its middle half starts on a cell's edge, so that
    // what is drawn into the part lands on the texels that it would have in the whole.
    const auto halvable = [](float side) {
        return static_cast<int>(side) % (4 * Coverage::kCell) == 0;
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
        const Rect kept = picture->partToKeep(shrinksSmoothly, origin, size);
        // The part is where it would be in the whole; rarely, that reaches past the middle half.
        if (part == size || Rect{origin, part}.intersection(kept) == kept) {
            return picture->cropTo({kept.origin - origin, kept.size}, size.centre() - origin,
                                   shrinksSmoothly);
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
    return cropTo(partToKeep(shrinksSmoothly, {}, whole), whole.centre(), shrinksSmoothly);
}

Rect RenderTexture::partToKeep(bool shrinksSmoothly, Vec2 origin, Size whole) const {
    if (renderer().drawsWhole()) return {-origin, whole};
    const Rect drawn = getTexture()->getCoverage().getBounds();
    const Rect span =
        drawn.isEmpty() ? Rect{whole.centre(), {}} : Rect{drawn.origin + origin, drawn.size};
    const auto [left, width] =
        croppedSpan(static_cast<int>(whole.width), span.minX(), span.maxX(), shrinksSmoothly);
    const auto [bottom, height] =
        croppedSpan(static_cast<int>(whole.height), span.minY(), span.maxY(), shrinksSmoothly);
    return {{static_cast<float>(left), static_cast<float>(bottom)},
            {static_cast<float>(width), static_cast<float>(height)}};
}

Sprite* RenderTexture::cropTo(const Rect& kept, Vec2 centre, bool shrinksSmoothly) const {
    const Size whole = getTexture()->getSize();
    Sprite* sprite = nullptr;
    if (kept == Rect{{}, whole}) {
        sprite = keep(shrinksSmoothly);
    } else {
        // Only the part's texture outlives this call, in the sprite.
        const Ref<RenderTexture> part = createPart(
            static_cast<int>(kept.size.width), static_cast<int>(kept.size.height), shrinksSmoothly);
        if (!part) return nullptr;
        const Ref<Sprite> picture = uprightSpriteOf(getTexture());
        picture->setPosition(whole.centre() - kept.origin);
        part->drawNode(*picture);
        part->getTexture()->coverage_.copyMoved(getTexture()->getCoverage(),
                                                -static_cast<int>(kept.minX()) / Coverage::kCell,
                                                -static_cast<int>(kept.minY()) / Coverage::kCell);
        sprite = part->keep(shrinksSmoothly);
    }
    // Placed by what was the middle of the whole, it stands where the whole would have.
    sprite->setAnchor(
        {(centre.x - kept.minX()) / kept.size.width, (centre.y - kept.minY()) / kept.size.height});
    return sprite;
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
