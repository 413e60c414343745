#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"

#include <array>
#include <vector>

namespace engine {
namespace {

/// A turned sprite is drawn in bands of rows at most this many points high, in at most so many
/// bands and so many spans in each: each is a draw of its own, and the software renderer holds
/// memory for every draw of a frame.
constexpr float kTurnedBand = 8;
constexpr int kMostTurnedBands = 16;
constexpr int kMostTurnedSpans = 2;

/// Samples the texture where the larger picture that it is a part of would be sampled. Scaled by
/// a power of two, and moved by whole texels of the texture, the coordinates are exact, so each
/// texel and each level of mipmaps is picked, and weighed, just as in the larger picture.
constexpr const char* kPartShader = R"(
precision highp float;
uniform sampler2D u_texture;
uniform vec2 u_partScale;
uniform vec2 u_partOrigin;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord * u_partScale - u_partOrigin) * v_color;
})";

}  // namespace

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
    window_.reset();
    setContentSize(frame_.rect.size);
}

void Sprite::showAsPartOf(Size whole, Vec2 origin) {
    window_ = {whole, origin};
    program_ = shaders().build(kStandardVertexShader, kPartShader);
    setContentSize(whole);
}

Rect Sprite::getShownRect() const {
    return window_ ? Rect{{}, window_->whole} : frame_.rect;
}

bool Sprite::setPicture(const std::string& file) {
    const SpriteFrame frame = SpriteFrame::load(file);
    if (frame) setFrame(frame);
    return static_cast<bool>(frame);
}

Transform Sprite::getTexelTransform() const {
    const Rect rect = getShownRect();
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
    const Size size = window_ ? window_->whole : texture.getSize();
    const Transform toTexCoords = Transform::posed({}, 0, {1 / size.width, 1 / size.height});
    const Rgba color = premultiplied(getColor(), context.opacity);
    // From the texture's texels to those shown.
    const Vec2 shift = window_ ? window_->origin : Vec2{};
    const auto shown = [&](const Rect& texels) {
        return Rect{texels.origin + shift, texels.size}.intersection(getShownRect());
    };
    if (window_) {
        const Size part = texture.getSize();
        program_->setUniform("u_partScale",
                             Vec2{size.width / part.width, size.height / part.height});
        program_->setUniform("u_partOrigin", Vec2{shift.x / part.width, shift.y / part.height});
    }

    const Rect rect = getShownRect();
    const Quad whole = makeQuad(placement, rect, toTexCoords.apply(rect), color);
    const Rect bounds = shown(texture.getCoverage().getBounds());
    if ((blend_ != kBlendPremultiplied && blend_ != kBlendAdditive) ||
        context.renderer.drawsWhole()) {
        // Even transparent texels may change the target.
        context.renderer.drawQuad(material, whole);
        return;
    }
    // The whole quad is drawn, so that every pixel gets the texture coordinates that it would
    // get anyway, but only where something may show: on the patches, or, when turned, in bands
    // across them, each as wide as they reach in it.
    std::vector<Rect> areas;
    if (!placement.isUpright()) {
        std::vector<std::array<Vec2, 4>> turned;
        for (const Rect& patch : texture.getCoverage().getPatches()) {
            const Rect texels = shown(patch);
            if (texels.isEmpty()) continue;
            turned.push_back({placement.apply(texels.origin),
                              placement.apply({texels.maxX(), texels.minY()}),
                              placement.apply({texels.maxX(), texels.maxY()}),
                              placement.apply({texels.minX(), texels.maxY()})});
        }
        areas = bandsAcross(turned, kTurnedBand, kMostTurnedBands, kMostTurnedSpans, 1);
    } else {
        for (const Rect& patch : texture.getCoverage().getPatches()) {
            const Rect texels = shown(patch);
            if (!texels.isEmpty()) areas.push_back(placement.apply(texels));
        }
    }
    if (areas.size() == 1 && bounds == rect) {
        context.renderer.drawQuad(material, whole);
    } else {
        context.renderer.drawQuadIn(material, whole, areas);
    }
}

}  // namespace engine
