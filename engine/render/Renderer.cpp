#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr const char* kTexturedShader = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

constexpr const char* kFlatShader = R"(
precision highp float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; })";

constexpr const char* kAlphaTestedShader = R"(
precision highp float;
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
    if (gl_FragColor.a <= u_threshold) discard;
})";

GLenum toGl(BlendFactor factor) {
    constexpr GLenum kFactors[] = {GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    return kFactors[static_cast<int>(factor)];
}

void setEnabled(GLenum feature, bool enabled) {
    (enabled ? glEnable : glDisable)(feature);
}

GLint toPixels(float value) {
    return static_cast<GLint>(std::lround(value));
}

void setPixelBox(void (*setter)(GLint, GLint, GLsizei, GLsizei), const Rect& box) {
    const GLint left = toPixels(box.minX());
    const GLint bottom = toPixels(box.minY());
    setter(left, bottom, toPixels(box.maxX()) - left, toPixels(box.maxY()) - bottom);
}

Rect boxAround(std::span<const Vertex> vertices) {
    Rect box{vertices.front().position, {}};
    for (const Vertex& vertex : vertices) box = box.including(vertex.position);
    return box;
}

/// From the target's points to its pixels.
Transform pointsToPixels(const RenderTarget& target) {
    const Rect& viewport = target.viewport;
    return Transform::posed(
        viewport.origin, 0,
        {viewport.size.width / target.size.width, viewport.size.height / target.size.height});
}

/// The area of the part of a triangle that lies in the box.
double areaInside(std::array<Vec2, 3> triangle, const Rect& box) {
    // Cut the triangle by each of the box's four sides in turn.
    constexpr int kMostCorners = 3 + 4;
    std::array<Vec2, kMostCorners> corners{triangle[0], triangle[1], triangle[2]};
    int count = 3;
    const auto twiceTheArea = [&] {
        double sum = 0;
        for (int index = 0; index < count; ++index) {
            const Vec2 from = corners[index];
            const Vec2 to = corners[(index + 1) % count];
            sum += static_cast<double>(from.x) * to.y - static_cast<double>(to.x) * from.y;
        }
        return std::abs(sum);
    };
    if (std::ranges::all_of(triangle, [&](Vec2 corner) { return box.contains(corner); })) {
        return twiceTheArea() / 2;
    }
    const auto cut = [&](auto distance) {
        std::array<Vec2, kMostCorners> kept;
        int keptCount = 0;
        for (int index = 0; index < count; ++index) {
            const Vec2 from = corners[index];
            const Vec2 to = corners[(index + 1) % count];
            const float fromDistance = distance(from);
            const float toDistance = distance(to);
            if (fromDistance >= 0) kept[keptCount++] = from;
            if ((fromDistance < 0) != (toDistance < 0)) {
                kept[keptCount++] = lerp(from, to, fromDistance / (fromDistance - toDistance));
            }
        }
        corners = kept;
        count = keptCount;
    };
    cut([&](Vec2 point) { return point.x - box.minX(); });
    cut([&](Vec2 point) { return box.maxX() - point.x; });
    cut([&](Vec2 point) { return point.y - box.minY(); });
    cut([&](Vec2 point) { return box.maxY() - point.y; });

    return twiceTheArea() / 2;
}

}  // namespace

Quad makeQuad(const Transform& transform, const Rect& area, const Rect& texCoords, Rgba color) {
    const auto corner = [&](Vec2 fractions) {
        return Vertex{transform.apply(area.origin + area.size.at(fractions)),
                      texCoords.origin + texCoords.size.at(fractions), color};
    };
    return {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
}

void Renderer::start() {
    ready_ = true;
    textured_ = ShaderProgram::link(kStandardVertexShader, kTexturedShader);
    flat_ = ShaderProgram::link(kStandardVertexShader, kFlatShader);
    alphaTested_ = ShaderProgram::link(kStandardVertexShader, kAlphaTestedShader);
    white_ = make<Texture>(Image(1, 1, premultiplied(kWhite, 1)));
    glDisable(GL_DITHER);
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kTexCoord);
    glEnableVertexAttribArray(ShaderProgram::kColor);
}

void Renderer::shutDown() {
    material_ = {};
    textured_ = flat_ = alphaTested_ = nullptr;
    white_ = nullptr;
    ready_ = false;
}

void Renderer::drawInto(const RenderTarget& target, const Drawing& drawing) {
    flush();
    passes_.push_back({target, target.viewport});
    applyPass();
    drawing();
    for (const auto& [order, postponed] : std::exchange(passes_.back().later, {})) postponed();
    flush();
    passes_.pop_back();
    if (passes_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        applyPass();
    }
}

Ref<Image> Renderer::readPixels(const RenderTarget& target) {
    const Rect& box = target.viewport;
    Ref<Image> image = make<Image>(toPixels(box.size.width), toPixels(box.size.height));
    drawInto(target, [&] {
        glReadPixels(toPixels(box.minX()), toPixels(box.minY()), image->getWidth(),
                     image->getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, image->getPixels().data());
    });
    image->flipVertically();
    for (Rgba& pixel : image->getPixels()) {
        if (pixel.a == 0 || pixel.a == kOpaque) continue;
        const float gain = static_cast<float>(kOpaque) / pixel.a;
        pixel = {toByte(pixel.r * gain), toByte(pixel.g * gain), toByte(pixel.b * gain), pixel.a};
    }
    return image;
}

void Renderer::finish() {
    glFinish();
}

unsigned Renderer::takeError() {
    return glGetError();
}

void Renderer::clear(Rgba color) {
    flush();
    const auto share = [](std::uint8_t byte) { return static_cast<float>(byte) / kOpaque; };
    glClearColor(share(color.r), share(color.g), share(color.b), share(color.a));
    glClear(GL_COLOR_BUFFER_BIT);
    if (Texture* texture = passes_.back().target.texture) {
        texture->coverage_.clear();
        if (color != Rgba{}) texture->coverage_.add({{}, texture->getSize()});
        // The smaller levels of a mipmapped texture still hold what was there before.
        if (color.a == kOpaque && !texture->isMipmapped()) texture->coverage_.markOpaque();
    }
}

void Renderer::drawQuad(const Material& material, const Quad& quad) {
    constexpr std::uint16_t kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
    drawTriangles(material, quad, kTwoTriangles);
}

void Renderer::drawTriangles(const Material& material, std::span<const Vertex> vertices,
                             std::span<const std::uint16_t> indices) {
    if (vertices.empty()) return;
    const RenderTarget& target = passes_.back().target;
    const Rect box = boxAround(vertices);
    if (!box.intersects({{}, target.size})) return;
    // With a source factor of nought, drawing can only take away.
    if (target.texture && material.blend.source != BlendFactor::Zero) {
        target.texture->coverage_.add(box);
    } else if (target.texture) {
        target.texture->coverage_.removeOpaque(box);
    }
    countPixels(material, vertices, indices);
    if (material != material_) {
        flush();
        material_ = material;
    }
    for (const std::uint16_t index : indices) vertices_.push_back(vertices[index]);
}

void Renderer::clipToRect(const Rect& area, const Drawing& drawing) {
    flush();
    const Rect outer = passes_.back().scissor;
    const Rect inner = pointsToPixels(passes_.back().target).apply(area);
    passes_.back().scissor = inner.intersection(outer);
    applyPass();
    drawing();
    flush();
    passes_.back().scissor = outer;
    applyPass();
}

void Renderer::clipToShape(const Drawing& shape, float alphaThreshold, bool inverted,
                           const Drawing& drawing) {
    alphaTested_->setUniform("u_threshold", alphaThreshold);
    const unsigned outerBits = passes_.back().stencilBits;
    const unsigned outerValue = passes_.back().stencilValue;
    const unsigned bit = outerBits + 1;
    const auto restrictTo = [this](unsigned bits, unsigned value) {
        flush();
        Pass& pass = passes_.back();
        pass.stencilBits = bits;
        pass.stencilValue = value;
        pass.drawsShape = false;
        applyPass();
    };

    // Every fragment of the shape fails the test, so it leaves its bit and no colour.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(outerBits ? bit : ~0u);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    passes_.back().drawsShape = true;
    shapeBox_.reset();
    shape();
    flush();

    // Nothing outside the shape's triangles can show, so the rest need not be rasterised. A pixel
    // more on each side leaves the rounding of the scissor box no say.
    const Rect outerScissor = passes_.back().scissor;
    if (!inverted) {
        const Rect shapeBox = shapeBox_.value_or(Rect{});
        const Rect box =
            Rect::between({std::floor(shapeBox.minX()) - 1, std::floor(shapeBox.minY()) - 1},
                          {std::ceil(shapeBox.maxX()) + 1, std::ceil(shapeBox.maxY()) + 1});
        passes_.back().scissor = outerScissor.intersection(box);
    }
    restrictTo(outerBits | bit, outerValue | (inverted ? 0 : bit));
    drawing();
    flush();
    passes_.back().scissor = outerScissor;
    restrictTo(outerBits, outerValue);
}

void Renderer::drawLater(float order, Drawing drawing) {
    passes_.back().later.emplace(order, std::move(drawing));
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    applyMaterial();
    const Vertex& first = vertices_.front();
    constexpr GLsizei kStride = sizeof(Vertex);
    glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, false, kStride, &first.position);
    glVertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, false, kStride, &first.texCoord);
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, true, kStride, &first.color);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    material_ = {};
}

void Renderer::countPixels(const Material& material, std::span<const Vertex> vertices,
                           std::span<const std::uint16_t> indices) {
    const Pass& pass = passes_.back();
    const Transform toTargetPixels = pointsToPixels(pass.target);
    const auto corner = [&](std::size_t index) {
        return toTargetPixels.apply(vertices[indices[index]].position);
    };
    double pixels = 0;
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        pixels += areaInside({corner(first), corner(first + 1), corner(first + 2)}, pass.scissor);
    }
    if (pass.drawsShape) {
        for (std::size_t index = 0; index < indices.size(); ++index) {
            shapeBox_ = shapeBox_ ? shapeBox_->including(corner(index)) : Rect{corner(index), {}};
        }
    }
    (material.blend == kBlendReplace ? pixels_.opaque : pixels_.blended) += pixels;
}

void Renderer::applyPass() {
    const Pass& pass = passes_.back();
    glBindFramebuffer(GL_FRAMEBUFFER, pass.target.framebuffer);
    setPixelBox(glViewport, pass.target.viewport);
    // Unclipped, `clear` also reaches the bars beside a letterboxed screen.
    setEnabled(GL_SCISSOR_TEST, pass.scissor != pass.target.viewport);
    setPixelBox(glScissor, pass.scissor);
    setEnabled(GL_STENCIL_TEST, pass.stencilBits != 0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(pass.stencilValue), pass.stencilBits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::applyMaterial() {
    const Pass& pass = passes_.back();
    ShaderProgram* program = pass.drawsShape     ? alphaTested_
                             : material_.program ? material_.program
                             : material_.texture ? textured_
                                                 : flat_;
    program->use(pass.target.size);
    if (material_.secondTexture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, material_.secondTexture->id_);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, (material_.texture ? material_.texture : white_)->id_);
    setEnabled(GL_BLEND, material_.blend != kBlendReplace);
    glBlendFunc(toGl(material_.blend.source), toGl(material_.blend.destination));
}

Renderer& renderer() {
    static auto& instance = *new Renderer;
    return instance;
}

}  // namespace engine
