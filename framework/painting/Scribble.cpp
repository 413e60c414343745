#include "framework/painting/Scribble.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace {

constexpr float kDabsPerBrushWidth = 4;
constexpr Rect kWholeBrush{0, 1, 1, -1};

constexpr const char* kDabShader = R"(
precision highp float;
uniform sampler2D u_texture;
uniform sampler2D u_secondTexture;
uniform vec2 u_pictureCorner;
uniform vec2 u_pictureSize;
uniform float u_brushAlphaTest;
uniform float u_targetAlphaTest;
uniform float u_solid;
uniform float u_rate;
varying vec2 v_position;
varying vec2 v_texCoord;

void main() {
    vec2 place = (v_position - u_pictureCorner) / u_pictureSize;
    vec2 inside = step(0.0, place) * step(place, vec2(1.0));
    vec4 target = texture2D(u_secondTexture, vec2(place.x, 1.0 - place.y)) * inside.x * inside.y;
    float brush = texture2D(u_texture, v_texCoord).a;
    if (brush <= u_brushAlphaTest || target.a < u_targetAlphaTest) discard;
    gl_FragColor = mix(vec4(0.0, 0.0, 0.0, 1.0 - u_rate), target, u_solid);
})";

Blend blendOf(BrushType type) {
    using enum BlendFactor;
    switch (type) {
        case BrushType::Replace:
            return kBlendReplace;
        case BrushType::Over:
            return kBlendPremultiplied;
        case BrushType::BuildUp:
            return {SourceAlpha, OneMinusSourceAlpha};
        case BrushType::Erase:
            return {Zero, SourceAlpha};
        case BrushType::Clear:
            break;
    }
    return {Zero, Zero};
}

}  // namespace

Scribble::Scribble() : program_(shaders().build(kStandardVertexShader, kDabShader)) {}

void Scribble::setBrush(Texture* brush, float scale) {
    brush_ = brush;
    brushSize_ = brush ? brush->getSize() * scale : Size{};
}

void Scribble::setTargetSolid(bool solid, float rate) {
    solid_ = solid;
    rate_ = rate;
}

bool Scribble::isIdempotent() const {
    return type_ == BrushType::Replace || type_ == BrushType::Clear ||
           (type_ == BrushType::Erase && !solid_ && rate_ == 1);
}

float Scribble::getSpacing() const {
    return std::max(std::floor(brushSize_.width / kDabsPerBrushWidth), 1.0f);
}

Vec2 Scribble::getTargetCorner(const RenderTexture& canvas) const {
    if (!target_) return {};
    // On whole texels, or a picture of another size than the canvas would come out blurred.
    const Vec2 margin = canvas.getTexture()->getSize().centre() - target_->getSize().centre();
    return {std::floor(margin.x), std::floor(margin.y)};
}

void Scribble::dab(RenderTexture& canvas, std::span<const Vec2> points) const {
    if (points.empty() || !program_ || !brush_ || !target_) return;
    const Size picture = target_->getSize();
    program_->setUniform("u_pictureCorner", getTargetCorner(canvas));
    program_->setUniform("u_pictureSize", Vec2{picture.width, picture.height});
    program_->setUniform("u_brushAlphaTest", brushAlphaTest_);
    program_->setUniform("u_targetAlphaTest", targetAlphaTest_);
    program_->setUniform("u_solid", solid_ ? 1.0f : 0.0f);
    program_->setUniform("u_rate", rate_);

    const Material material{brush_, blendOf(type_), program_, target_};
    canvas.paint([&](Renderer& renderer) {
        for (const Vec2 point : points) {
            const Rect area{point - brushSize_.centre(), brushSize_};
            renderer.drawQuad(material, makeQuad({}, area, kWholeBrush, {}));
        }
    });
}
