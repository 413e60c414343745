#include "Classes/scene/station/GlitterClip.h"

#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/math/Geometry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace {

constexpr Blend kBlendErase{BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha};

/// What shapes the glitter, from back to front. The body hides the back sections, and so must hide
/// their glitter. The model shows either the sections or the piece; the fringe takes no glitter.
constexpr std::pair<const char*, Blend> kStencilLayers[] = {{"chushi_1_2", kBlendPremultiplied},
                                                            {"chushi_1_4", kBlendPremultiplied},
                                                            {"body", kBlendErase},
                                                            {"chushi_1_1", kBlendPremultiplied},
                                                            {"chushi_1_3", kBlendPremultiplied},
                                                            {"bianzi_2", kBlendPremultiplied}};
/// Centred on the model's origin, it holds all hair.
constexpr int kStencilWidth = 640;
constexpr int kStencilHeight = 960;
constexpr float kHairAlphaThreshold = 0.5f;
constexpr Vec2 kPatternOffset{0, -100};
constexpr std::uint8_t kFaintOpacity = 100;
constexpr float kFadeInSeconds = 0.8f;

/// Filtering reaches a texel past what a picture shows.
constexpr float kShownMargin = 2;

/// Where a sprite's picture shows anything, in its parent's space; empty when it shows nothing.
Rect shownBox(const Sprite& sprite) {
    const SpriteFrame& frame = sprite.getFrame();
    // Both run from the picture's top left; the sprite's space from its bottom left.
    const Rect shown = frame.texture->getCoverage().getBounds().intersection(frame.rect);
    if (shown.isEmpty()) return {};
    const Rect inSprite{{shown.minX() - frame.rect.minX(), frame.rect.maxY() - shown.maxY()},
                        shown.size};
    return sprite.getTransform().apply(inSprite);
}

std::string patternPicture(int index) {
    return format("hair_decoration/stencil/%d.png", index);
}

/// A picture of the hair that can be seen, in the model's space. It is only as large as the hair,
/// and its texels lie where they would in a picture of the whole stencil's size.
Node* createHairStencil(const Armature& model) {
    std::vector<Sprite*> copies;
    Rect hair;
    for (const auto& [boneName, blend] : kStencilLayers) {
        const auto* display = model.getDisplay<Sprite>(boneName);
        Sprite* copy = display ? Sprite::create(display->getFrame()) : nullptr;
        if (!copy) continue;
        copy->setPosition(model.getBone(boneName)->getTransform().apply(display->getPosition()));
        copy->setBlend(blend);
        copies.push_back(copy);
        // What the body erases lies under the hair or is clear already.
        if (blend == kBlendErase) continue;
        const Rect box = shownBox(*copy);
        if (!box.isEmpty()) hair = hair.isEmpty() ? box : unionOf(hair, box);
    }
    const Size whole{kStencilWidth, kStencilHeight};
    const Rect withMargin{
        hair.origin + whole.centre() - Vec2{kShownMargin, kShownMargin},
        {hair.size.width + 2 * kShownMargin, hair.size.height + 2 * kShownMargin}};
    Rect kept = roundedOut(withMargin).intersection({{}, whole});
    // Even sides keep its middle, and so its texels, on whole units of the model's space.
    kept.size = {std::ceil(kept.size.width / 2) * 2, std::ceil(kept.size.height / 2) * 2};
    RenderTexture* stencil = RenderTexture::create(std::max(static_cast<int>(kept.size.width), 1),
                                                   std::max(static_cast<int>(kept.size.height), 1));
    if (!stencil) return nullptr;
    stencil->setPosition(kept.centre() - whole.centre());
    // In one pass: a pass into a texture waits for the one before it to be drawn.
    const Transform placed = Transform::moved(whole.centre() - kept.origin);
    stencil->paint([&](Renderer& renderer) {
        for (Sprite* copy : copies) copy->render({renderer, placed});
    });
    // The body erases the back sections' hair over her face, where the glitter then need not be
    // drawn at all.
    stencil->findCoverage();
    return stencil;
}

}  // namespace

GlitterClip* GlitterClip::create(const Armature& model) {
    GlitterClip* clip = pooled(new GlitterClip);
    clip->setPosition(model.getPosition());
    clip->setStencil(createHairStencil(model));
    clip->setAlphaThreshold(kHairAlphaThreshold);

    clip->patternSprite_ = Sprite::create();
    clip->patternSprite_->setPosition(kPatternOffset);
    clip->patternSprite_->setVisible(false);
    clip->addChild(clip->patternSprite_);
    return clip;
}

void GlitterClip::preparePattern(int index) {
    textures().prepare({patternPicture(index)});
}

void GlitterClip::showPattern(int index) {
    if (patternSprite_->setPicture(patternPicture(index))) {
        patternSprite_->setVisible(true);
    }
}

void GlitterClip::fadeInPattern(int index) {
    showPattern(index);
    patternSprite_->stopAllActions();
    patternSprite_->setOpacity(kFaintOpacity);
    patternSprite_->run(fadeIn(kFadeInSeconds));
}
