#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"

namespace engine {

Sprite* Sprite::create() {
    return pooled(new Sprite);
}

Sprite* Sprite::create(const std::string& file) {
    return create(SpriteFrame::load(file));
}

Sprite* Sprite::create(const SpriteFrame& frame) {
    if (!frame) return nullptr;
    Sprite* sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

void Sprite::setFrame(SpriteFrame frame) {
    frame_ = std::move(frame);
    setContentSize(frame_.rect.size);
}

bool Sprite::setPicture(const std::string& file) {
    const SpriteFrame frame = SpriteFrame::load(file);
    if (frame) setFrame(frame);
    return static_cast<bool>(frame);
}

Transform Sprite::getTexelTransform() const {
    const Rect& rect = frame_.rect;
    return {{flippedX_ ? -1.0f : 1.0f, 0},
            {0, flippedY_ ? 1.0f : -1.0f},
            {flippedX_ ? rect.maxX() : -rect.minX(), flippedY_ ? -rect.minY() : rect.maxY()}};
}

void Sprite::draw(const DrawContext& context) {
    if (!frame_) return;
    const Texture& texture = *frame_.texture;
    const bool hidesAll =
        texture.isOpaque() && context.opacity >= 1 && blend_ == kBlendPremultiplied && !program_;
    const Material material{frame_.texture, hidesAll ? kBlendReplace : blend_, program_};
    const Transform placement = context.transform * getTexelTransform();
    const Size size = texture.getSize();
    const Transform toTexCoords = Transform::posed({}, 0, {1 / size.width, 1 / size.height});
    const Rgba color = premultiplied(getColor(), context.opacity);

    const auto drawPatch = [&](const Rect& patch) {
        const Rect texels = patch.intersection(frame_.rect);
        if (texels.isEmpty()) return;
        context.renderer.drawQuad(material,
                                  makeQuad(placement, texels, toTexCoords.apply(texels), color));
    };
    if (blend_ != kBlendPremultiplied && blend_ != kBlendAdditive) {
        drawPatch(frame_.rect);  // Even transparent texels may change the target.
    } else if (!placement.isUpright()) {
        drawPatch(texture.getCoverage().getBounds());  // Slanted patches would show seams.
    } else {
        for (const Rect& patch : texture.getCoverage().getPatches()) drawPatch(patch);
    }
}

}  // namespace engine
