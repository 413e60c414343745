#include "Classes/scene/station/GlitterClip.h"

#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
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

std::string patternPicture(int index) {
    return format("hair_decoration/stencil/%d.png", index);
}

/// A picture of the hair that can be seen, in the model's space.
Node* createHairStencil(const Armature& model) {
    RenderTexture* stencil = RenderTexture::create(kStencilWidth, kStencilHeight);
    if (!stencil) return nullptr;
    for (const auto& [boneName, blend] : kStencilLayers) {
        const auto* display = model.getDisplay<Sprite>(boneName);
        Sprite* copy = display ? Sprite::create(display->getFrame()) : nullptr;
        if (!copy) continue;
        copy->setPosition(model.getBone(boneName)->getTransform().apply(display->getPosition()));
        copy->setBlend(blend);
        stencil->drawNode(*copy, Size{kStencilWidth, kStencilHeight}.centre());
    }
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
