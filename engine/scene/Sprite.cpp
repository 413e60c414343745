#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"

#include <vector>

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

    const Quad whole = makeQuad(placement, frame_.rect, toTexCoords.apply(frame_.rect), color);
    const Rect bounds = texture.getCoverage().getBounds().intersection(frame_.rect);
    if ((blend_ != kBlendPremultiplied && blend_ != kBlendAdditive) ||
        context.renderer.drawsWhole()) {
        // Even transparent texels may change the target.
        context.renderer.drawQuad(material, whole);
        return;
    }
    // The whole quad is drawn, so that every pixel gets the texture coordinates that it would
    // get anyway, but only where something may show: inside the box round the bounds, or, when
    // upright, on the patches.
    std::vector<Rect> areas;
    if (!placement.isUpright()) {
        if (!bounds.isEmpty()) areas.push_back(placement.apply(bounds));
    } else {
        for (const Rect& patch : texture.getCoverage().getPatches()) {
            const Rect texels = patch.intersection(frame_.rect);
            if (!texels.isEmpty()) areas.push_back(placement.apply(texels));
        }
    }
    if (areas.size() == 1 && bounds == frame_.rect) {
        context.renderer.drawQuad(material, whole);
    } else {
        context.renderer.drawQuadIn(material, whole, areas);
    }
}

}  // namespace engine
