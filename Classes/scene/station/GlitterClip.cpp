#include "Classes/scene/station/GlitterClip.h"

#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

/// The model shows either the sections or the piece. The fringe never takes glitter.
constexpr const char* kGlitteredBones[] = {"chushi_1_1", "chushi_1_2", "chushi_1_3", "chushi_1_4",
                                           "bianzi_2"};
constexpr float kHairAlphaThreshold = 0.5f;
constexpr Vec2 kPatternOffset{0, -100};
constexpr std::uint8_t kFaintOpacity = 100;
constexpr float kFadeInSeconds = 0.8f;

/// Copies of the hair's pictures, each where it stands in the model's space.
Node* createHairStencil(const Armature& model) {
    Node* stencil = Node::create();
    for (const char* boneName : kGlitteredBones) {
        const auto* hair = model.getDisplay<Sprite>(boneName);
        Sprite* copy = hair ? Sprite::create(hair->getFrame()) : nullptr;
        if (!copy) continue;
        copy->setPosition(model.getBone(boneName)->getTransform().apply(hair->getPosition()));
        stencil->addChild(copy);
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
    clip->addChild(clip->patternSprite_);
    // Clipping costs a pass over the hair, even with nothing to show.
    clip->setVisible(false);
    return clip;
}

void GlitterClip::showPattern(int index) {
    if (patternSprite_->setPicture(format("hair_decoration/stencil/%d.png", index))) {
        setVisible(true);
    }
}

void GlitterClip::fadeInPattern(int index) {
    showPattern(index);
    patternSprite_->stopAllActions();
    patternSprite_->setOpacity(kFaintOpacity);
    patternSprite_->run(fadeIn(kFadeInSeconds));
}
