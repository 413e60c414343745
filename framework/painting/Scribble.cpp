#include "framework/painting/Scribble.h"

#include "engine/render/Damage.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace {

constexpr float kDabsPerBrushWidth = 4;
constexpr Rect kWholeBrush{0, 1, 1, -1};
/// Past so many, the areas that a dab may change are the whole canvas.
constexpr std::size_t kMostAreas = 32;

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

Scribble::Reach Scribble::getReach() const {
    // Clear texels of the target then fail the test, whatever the brush does.
    if (targetAlphaTest_ > 0) return Reach::Target;
    // Where the target is clear, a solid dab's colour is clear too; otherwise it is only at a rate
    // of 1. Over the canvas, or blended by its own alpha, clear leaves the canvas as it was; in
    // its place, it clears what the canvas shows.
    const bool clearOffTarget = solid_ || rate_ == 1;
    switch (type_) {
        case BrushType::Over:
        case BrushType::BuildUp:
            return clearOffTarget ? Reach::Target : Reach::Anywhere;
        case BrushType::Replace:
            return clearOffTarget ? Reach::TargetAndCanvas : Reach::Anywhere;
        case BrushType::Erase:
        case BrushType::Clear:
            break;
    }
    // These can only take away, and nothing from a clear texel.
    return Reach::Canvas;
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

std::optional<std::vector<Rect>> Scribble::getReachOn(const RenderTexture& canvas) const {
    const Reach reach = getReach();
    // The reference draws every dab whole.
    if (reach == Reach::Anywhere || renderer().drawsWhole()) return std::nullopt;
    std::vector<Rect> areas;
    if (reach != Reach::Canvas) {
        // The target's texels count their rows from its top; the canvas's points from its bottom.
        const Vec2 corner = getTargetCorner(canvas);
        const Transform toCanvas{{1, 0}, {0, -1}, {corner.x, corner.y + target_->getSize().height}};
        for (const Rect& patch : target_->getCoverage().getPatches()) {
            areas.push_back(toCanvas.apply(patch));
        }
    }
    if (reach == Reach::Target) return areas;
    // A canvas's texels are its points.
    const Coverage& shown = canvas.getTexture()->getCoverage();
    if (reach == Reach::Canvas) return shown.getPatches();
    areas.insert(areas.end(), shown.getPatches().begin(), shown.getPatches().end());
    return partsReached({{}, canvas.getTexture()->getSize()}, areas, kMostAreas);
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
    const auto quadAt = [this](Vec2 point) {
        return makeQuad({}, {point - brushSize_.centre(), brushSize_}, kWholeBrush, {});
    };
    const std::optional<std::vector<Rect>> reach = getReachOn(canvas);
    canvas.paint([&](Renderer& renderer) {
        if (!reach) {
            for (const Vec2 point : points) renderer.drawQuad(material, quadAt(point));
            return;
        }
        // Elsewhere the dabs change nothing. In each area that they reach, the dabs in their order
        // in one batch: the areas don't overlap, so every pixel is set as drawing the dabs whole
        // sets it, and the canvas knows that it shows no more than before and the target.
        std::vector<Quad> quads;
        for (const Rect& area : *reach) {
            quads.clear();
            for (const Vec2 point : points) {
                if (Quad quad = quadAt(point); !boxAround(quad).intersection(area).isEmpty()) {
                    quads.push_back(quad);
                }
            }
            if (quads.empty()) continue;
            renderer.clipToRect(area, [&] {
                for (const Quad& quad : quads) renderer.drawQuad(material, quad);
            });
        }
    });
}
