#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <cstring>
#include <tuple>

#include "engine/render/Damage.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Visibility.h"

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

/// Where the card can turn what it draws upside down, with the rules of rasterising turned too.
PFNGLCLIPCONTROLEXTPROC clipControl = nullptr;

/// Where the card can copy pixels from one framebuffer to another, turning them over on the way.
using BlitFramebuffer = void(GL_APIENTRYP)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint,
                                           GLbitfield, GLenum);
BlitFramebuffer blitFramebuffer = nullptr;
constexpr GLenum kReadFramebuffer = 0x8CA8;

/// Beyond this, the frames are taken to differ wholly between their common start and end.
constexpr std::size_t kMostEdits = 2000;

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

/// Counts rows from the top of a target of that height, when it is stored upside down.
void setPixelBox(void (*setter)(GLint, GLint, GLsizei, GLsizei), const Rect& box,
                 std::optional<float> upsideDownHeight = {}) {
    const GLint left = toPixels(box.minX());
    const GLint bottom = toPixels(box.minY());
    const GLint top = toPixels(box.maxY());
    setter(left, upsideDownHeight ? toPixels(*upsideDownHeight) - top : bottom,
           toPixels(box.maxX()) - left, top - bottom);
}

/// Mixes the bytes of values without padding into a hash.
struct Hash {
    std::uint64_t value = 0xcbf29ce484222325;

    template <class... Values>
    void add(const Values&... values) {
        (addBytes(&values, sizeof(values)), ...);
    }
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t index = 0;
        for (; index + 4 <= size; index += 4) {
            std::uint32_t word;
            std::memcpy(&word, bytes + index, 4);
            value = (value ^ word) * 0x100000001b3;
        }
        for (; index < size; ++index) value = (value ^ bytes[index]) * 0x100000001b3;
    }
};

/// The whole pixels that GL's scissor box or a rasterised box may touch, and more on each side.
Rect wholePixelsOf(const Rect& box, float more = 0) {
    return Rect::between(
        {std::floor(box.minX() + 0.5f) - more, std::floor(box.minY() + 0.5f) - more},
        {std::floor(box.maxX() + 0.5f) + more, std::floor(box.maxY() + 0.5f) + more});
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

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::start() {
    ready_ = true;
    textured_ = ShaderProgram::link(kStandardVertexShader, kTexturedShader);
    flat_ = ShaderProgram::link(kStandardVertexShader, kFlatShader);
    alphaTested_ = ShaderProgram::link(kStandardVertexShader, kAlphaTestedShader);
    white_ = make<Texture>(Image(1, 1, premultiplied(kWhite, 1)));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    clipControl =
        extensions && std::strstr(extensions, "GL_EXT_clip_control")
            ? reinterpret_cast<PFNGLCLIPCONTROLEXTPROC>(SDL_GL_GetProcAddress("glClipControlEXT"))
            : nullptr;
    // Copying between framebuffers is part of OpenGL ES 3.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    blitFramebuffer =
        version && std::strstr(version, "OpenGL ES 3")
            ? reinterpret_cast<BlitFramebuffer>(SDL_GL_GetProcAddress("glBlitFramebuffer"))
            : nullptr;
    glDisable(GL_DITHER);
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kTexCoord);
    glEnableVertexAttribArray(ShaderProgram::kColor);
}

void Renderer::shutDown() {
    material_ = {};
    recorded_.clear();
    shown_.clear();
    kept_.reset();
    overlaid_ = keptIsWindow_ = false;
    knowsLastFrame_ = keptIsCurrent_ = false;
    ahead_.reset();
    aheadRecorded_.clear();
    textured_ = flat_ = alphaTested_ = nullptr;
    white_ = nullptr;
    ready_ = false;
}

void Renderer::drawInto(const RenderTarget& target, const Drawing& drawing) {
    // What the screen has recorded so far may show this target, as it is now. So may what it has
    // drawn ahead, which is then given up.
    if (records()) stopRecording();
    flush();
    // The software renderer starts a frame of its own whenever one is asked for while the last is
    // still being drawn, and each keeps its memory for draws, and a hold on every texture that they
    // read, until it happens to be used again: a busy moment left tens of megabytes behind, and
    // released pictures on the card, differently from one run to the next. So a pass waits for the
    // one before to be done, and is handed over as soon as it has been given.
    glFinish();
    passes_.push_back({target, {target.viewport}});
    applyPass();
    drawing();
    for (const auto& [order, postponed] : std::exchange(passes_.back().later, {})) postponed();
    flush();
    glFlush();
    passes_.pop_back();
    if (passes_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        applyPass();
    }
}

void Renderer::drawScreen(const RenderTarget& screen, const Drawing& drawing) {
    // A screen that keeps its pixels from one frame to the next is its own kept picture.
    const bool isOwnPicture = screen.keepsPixels;
    if (screen.viewport != keptViewport_ || isOwnPicture != keptIsWindow_) {
        kept_.reset();
        ahead_.reset();
        overlaid_ = false;
        knowsLastFrame_ = keptIsCurrent_ = false;
        keptViewport_ = screen.viewport;
        keptIsWindow_ = isOwnPicture;
    }
    if (!isOwnPicture && !kept_) {
        kept_ = makeScreenPicture(screen.viewport.size);
        knowsLastFrame_ = keptIsCurrent_ = false;
    }
    const Rect whole = isOwnPicture ? screen.viewport : Rect{{}, screen.viewport.size};
    const bool upsideDown = clipControl != nullptr && !isOwnPicture;
    const RenderTarget picture = isOwnPicture ? screen : keptTarget(screen);
    const Vec2 onScreen = isOwnPicture ? Vec2{} : screen.viewport.origin;

    recorded_.clear();
    aheadRecorded_.clear();
    drewAhead_ = false;
    recording_ = true;
    drawInto(picture, drawing);
    bool showsKept = true;
    const bool recordedAll = std::exchange(recording_, false);
    if (recordedAll) {
        if (!drewAhead_ && ahead_) takeAheadPicture(whole);
        if (drawOverUnder(screen, picture, onScreen)) {
            showsKept = false;
        } else {
            // The kept picture holds all but the top of the last frame.
            const bool wasOverlaid = std::exchange(overlaid_, false);
            if (wasOverlaid) shown_.commands.resize(underCount_);
            std::vector<Rect> damage = knowsLastFrame_ ? findDamage(whole, shown_.commands.size(),
                                                                    recorded_.commands.size())
                                                       : std::vector{whole};
            if (damage == std::vector{whole}) {
                // Drawn on the window at once, the frame costs no more than it would have.
                drawInto(screen, [&] { replay(recorded_, damage, onScreen); });
                showsKept = false;
                keptIsCurrent_ = isOwnPicture;
            } else {
                if (!keptIsCurrent_) damage = {whole};
                if (isOwnPicture && wasOverlaid) {
                    // The window still shows the fade's top over what the fade's picture holds.
                    if (!damage.empty()) {
                        drawInto(keptTarget(screen),
                                 [&] { replay(recorded_, damage, -screen.viewport.origin); });
                    }
                    drawInto(screen, [&] {
                        drawPicture(kept_->getTexture(), screen.size, clipControl != nullptr);
                    });
                } else if (!damage.empty()) {
                    drawInto(picture, [&] { replay(recorded_, damage, {}); });
                }
                keptIsCurrent_ = true;
            }
        }
        knowsLastFrame_ = true;
    } else {
        // Only part of the frame was recorded, but all of it is in the kept picture.
        overlaid_ = false;
        knowsLastFrame_ = false;
        keptIsCurrent_ = true;
    }
    // On a window that keeps its pixels, the fade's picture goes with the fade.
    if (isOwnPicture && !overlaid_) kept_.reset();
    std::swap(shown_, recorded_);
    recorded_.clear();
    for (Command& command : shown_.commands) command.material = {};
    if (recordedAll && drewAhead_) {
        drawAheadPicture(screen, whole);
    } else {
        ahead_.reset();
    }

    if (!showsKept || isOwnPicture) return;
    drawInto(screen, [&] {
        clear(premultiplied(kBlack, 1));
        drawPicture(kept_->getTexture(), screen.size, upsideDown);
    });
}

RenderTarget Renderer::pictureTarget(const Framebuffer& picture, const RenderTarget& screen) const {
    return {screen.size,
            {{}, screen.viewport.size},
            picture.getTarget().framebuffer,
            nullptr,
            clipControl != nullptr};
}

void Renderer::drawAhead(float share, const Drawing& drawing) {
    if (!records() || drawsAhead_) return;
    drewAhead_ = true;
    aheadShare_ = std::clamp(share, 0.0f, 1.0f);
    aheadRecorded_ = recorded_;
    // What the drawing puts off is drawn at its end, into what is drawn ahead.
    auto later = std::exchange(passes_.back().later, {});
    drawsAhead_ = true;
    drawing();
    for (const auto& [order, postponed] : std::exchange(passes_.back().later, {})) postponed();
    drawsAhead_ = false;
    passes_.back().later = std::move(later);
}

void Renderer::drawAheadPicture(const RenderTarget& screen, const Rect& whole) {
    Ahead& ahead = ahead_ ? *ahead_ : ahead_.emplace();
    if (!ahead.picture) ahead.picture = makeScreenPicture(screen.viewport.size);
    const float height = whole.size.height;
    const float rows = std::max(ahead.rows, std::min(std::ceil(aheadShare_ * height), height));
    // What changed where the picture is drawn, and the next rows.
    std::vector<Rect> rects;
    if (ahead.rows > 0) {
        const Rect drawn{whole.origin, {whole.size.width, ahead.rows}};
        for (const Rect& rect : findDamage(whole, ahead.shown, ahead.shown.commands.size(),
                                           aheadRecorded_, aheadRecorded_.commands.size())) {
            if (const Rect part = rect.intersection(drawn); !part.isEmpty()) rects.push_back(part);
        }
    }
    if (rows > ahead.rows) {
        rects.push_back(
            {{whole.minX(), whole.minY() + ahead.rows}, {whole.size.width, rows - ahead.rows}});
    }
    if (!rects.empty()) {
        const Vec2 intoPicture = screen.keepsPixels ? -screen.viewport.origin : Vec2{};
        drawInto(pictureTarget(*ahead.picture, screen),
                 [&] { replay(aheadRecorded_, rects, intoPicture); });
    }
    ahead.rows = rows;
    std::swap(ahead.shown, aheadRecorded_);
    aheadRecorded_.clear();
    for (Command& command : ahead.shown.commands) command.material = {};
}

void Renderer::takeAheadPicture(const Rect& whole) {
    Ahead ahead = std::move(*ahead_);
    ahead_.reset();
    if (ahead.rows < whole.size.height) return;
    // Whatever the window shows now, each frame of the fade's second half shows the kept picture
    // with the fade's top over it.
    kept_ = std::move(ahead.picture);
    shown_ = std::move(ahead.shown);
    underCount_ = shown_.commands.size();
    overlaid_ = knowsLastFrame_ = true;
}

std::unique_ptr<Framebuffer> Renderer::makeScreenPicture(const Size& size) {
    auto picture = std::make_unique<Framebuffer>(toPixels(size.width), toPixels(size.height), true);
    // Shown 1:1, each pixel is the texel under its centre: filtering would mix in a little of the
    // next where texture coordinates round.
    glBindTexture(GL_TEXTURE_2D, picture->getTexture()->id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return picture;
}

void Renderer::drawPicture(Texture* texture, const Size& size, bool upsideDown) {
    drawQuad({texture, kBlendReplace},
             makeQuad({}, {{}, size}, upsideDown ? Rect{0, 1, 1, -1} : Rect{0, 0, 1, 1},
                      premultiplied(kWhite, 1)));
}

void Renderer::copyWindowToKept(const RenderTarget& screen) {
    if (!kept_) kept_ = makeScreenPicture(screen.viewport.size);
    const RenderTarget target = keptTarget(screen);
    drawInto(target, [&] {
        const Rect& from = screen.viewport;
        const GLint width = toPixels(from.size.width);
        const GLint height = toPixels(from.size.height);
        glBindFramebuffer(kReadFramebuffer, screen.framebuffer);
        // The kept picture is stored the way the window's framebuffer is, top row first.
        blitFramebuffer(toPixels(from.minX()), toPixels(from.minY()), toPixels(from.maxX()),
                        toPixels(from.maxY()), 0, target.upsideDown ? height : 0, width,
                        target.upsideDown ? 0 : height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(kReadFramebuffer, target.framebuffer);
    });
}

bool Renderer::drawOverUnder(const RenderTarget& screen, const RenderTarget& picture,
                             Vec2 onScreen) {
    if (!knowsLastFrame_ || recorded_.commands.size() < 2) return false;
    const Rect& whole = picture.viewport;
    const Command& top = recorded_.commands.back();
    // Inside a clip the stencil has a say, and the window's stencil isn't the kept picture's.
    if (top.kind != Command::Kind::Draw || top.state.stencilBits || top.state.shapeBit ||
        top.box != whole) {
        return false;
    }
    // A top that stays as it was costs nothing as the rest of the frame is drawn.
    if (!overlaid_ && !shown_.commands.empty() &&
        isSame(shown_, shown_.commands.back(), recorded_, top)) {
        return false;
    }
    const std::size_t underCount = recorded_.commands.size() - 1;
    const std::vector<Rect> damage =
        keptIsCurrent_
            ? findDamage(whole, overlaid_ ? underCount_ : shown_.commands.size(), underCount)
            : std::vector{whole};
    // What lies under the top is drawn on the window and copied from there into the kept picture
    // where the window holds the last frame whole, or where it changed all over anyway.
    const bool underOnWindow = damage == std::vector{whole} || (screen.keepsPixels && !overlaid_);
    if (underOnWindow && !blitFramebuffer) return false;

    CommandList topOnly;
    topOnly.commands.push_back(std::move(recorded_.commands.back()));
    recorded_.commands.pop_back();
    Command& moved = topOnly.commands.front();
    const std::span<const Vertex> topVertices = recorded_.verticesOf(moved);
    topOnly.vertices.assign(topVertices.begin(), topVertices.end());
    moved.firstVertex = 0;
    if (underOnWindow) {
        if (!damage.empty()) drawInto(screen, [&] { replay(recorded_, damage, onScreen); });
        copyWindowToKept(screen);
        drawInto(screen, [&] { replay(topOnly, {&whole, 1}, onScreen); });
    } else {
        const Vec2 intoKept = screen.keepsPixels ? -screen.viewport.origin : Vec2{};
        if (!damage.empty()) {
            drawInto(keptTarget(screen), [&] { replay(recorded_, damage, intoKept); });
        }
        drawInto(screen, [&] {
            // Outside the viewport, a window that keeps its pixels still has its bars.
            if (!screen.keepsPixels) clear(premultiplied(kBlack, 1));
            drawPicture(kept_->getTexture(), screen.size, clipControl != nullptr);
            replay(topOnly, {&whole, 1}, onScreen);
        });
    }
    moved.firstVertex = static_cast<std::uint32_t>(recorded_.vertices.size() - moved.vertexCount);
    recorded_.commands.push_back(std::move(moved));
    underCount_ = underCount;
    overlaid_ = true;
    keptIsCurrent_ = true;
    return true;
}

Ref<Image> Renderer::readPixels(const RenderTarget& target) {
    const Size& size = target.viewport.size;
    Ref<Image> image = make<Image>(toPixels(size.width), toPixels(size.height));
    readPixels(target, *image);
    return image;
}

void Renderer::readPixels(const RenderTarget& target, Image& image) {
    const Rect& box = target.viewport;
    drawInto(target, [&] {
        glReadPixels(toPixels(box.minX()), toPixels(box.minY()), image.getWidth(),
                     image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, image.getPixels().data());
    });
    image.flipVertically();
    for (Rgba& pixel : image.getPixels()) {
        if (pixel.a == 0 || pixel.a == kOpaque) continue;
        const float gain = static_cast<float>(kOpaque) / pixel.a;
        pixel = {toByte(pixel.r * gain), toByte(pixel.g * gain), toByte(pixel.b * gain), pixel.a};
    }
}

void Renderer::finish() {
    glFinish();
}

unsigned Renderer::takeError() {
    return glGetError();
}

void Renderer::clear(Rgba color) {
    if (dropsDrawing()) return;
    if (records()) {
        record({.kind = Command::Kind::Clear, .clearColor = color});
        return;
    }
    clearColour(color);
    if (Texture* texture = passes_.back().target.texture) {
        texture->touch();
        texture->coverage_.clear();
        if (color != Rgba{}) texture->coverage_.add({{}, texture->getSize()});
        // The smaller levels of a mipmapped texture still hold what was there before.
        if (color.a == kOpaque && !texture->isMipmapped()) texture->coverage_.markOpaque();
    }
}

void Renderer::clearColour(Rgba color) {
    flush();
    const auto share = [](std::uint8_t byte) { return static_cast<float>(byte) / kOpaque; };
    glClearColor(share(color.r), share(color.g), share(color.b), share(color.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::clearStencil() {
    if (dropsDrawing()) return;
    if (records()) {
        record({.kind = Command::Kind::ClearStencil});
        return;
    }
    flush();
    glClear(GL_STENCIL_BUFFER_BIT);
}

void Renderer::drawQuad(const Material& material, const Quad& quad) {
    constexpr std::uint16_t kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
    drawTriangles(material, quad, kTwoTriangles);
}

void Renderer::drawTriangles(const Material& material, std::span<const Vertex> vertices,
                             std::span<const std::uint16_t> indices) {
    if (vertices.empty() || dropsDrawing()) return;
    if (material.texture) material.texture->awaitPixels();
    if (material.secondTexture) material.secondTexture->awaitPixels();
    const Pass& pass = passes_.back();
    const RenderTarget& target = pass.target;
    const Rect box = boxAround(vertices);
    if (!box.intersects({{}, target.size})) return;
    if (pass.state.shapeBit) {
        const Transform toTargetPixels = pointsToPixels(target);
        for (const std::uint16_t index : indices) {
            const Vec2 corner = toTargetPixels.apply(vertices[index].position);
            shapeBox_ = shapeBox_ ? shapeBox_->including(corner) : Rect{corner, {}};
        }
    }
    if (records()) {
        if (!indices.empty()) record({.material = material}, vertices, indices);
        return;
    }
    if (target.texture) {
        target.texture->touch();
        // With a source factor of nought, drawing can only take away.
        if (material.blend.source != BlendFactor::Zero) {
            target.texture->coverage_.add(box);
        } else {
            target.texture->coverage_.removeOpaque(box);
        }
    }
    if (material != material_) {
        flush();
        material_ = material;
    }
    const std::size_t first = vertices_.size();
    for (const std::uint16_t index : indices) vertices_.push_back(vertices[index]);
    countPixels(material, std::span(vertices_).subspan(first));
}

void Renderer::clipToRect(const Rect& area, const Drawing& drawing) {
    flush();
    const Rect outer = passes_.back().state.scissor;
    const Rect inner = pointsToPixels(passes_.back().target).apply(area);
    passes_.back().state.scissor = inner.intersection(outer);
    applyPass();
    drawing();
    flush();
    passes_.back().state.scissor = outer;
    applyPass();
}

void Renderer::clipToShape(const Drawing& shape, float alphaThreshold, bool inverted,
                           const Drawing& drawing) {
    alphaTested_->setUniform("u_threshold", alphaThreshold);
    const PassState outer = passes_.back().state;
    const unsigned bit = outer.stencilBits + 1;
    const auto restrictTo = [this](const PassState& state) {
        flush();
        passes_.back().state = state;
        applyPass();
    };

    // Every fragment of the shape fails the test, so it leaves its bit and no colour.
    PassState shaping = outer;
    shaping.stencilMask = outer.stencilBits ? bit : ~0u;
    restrictTo(shaping);
    clearStencil();
    shaping.shapeBit = bit;
    restrictTo(shaping);
    shapeBox_.reset();
    shape();

    // Nothing outside the shape's triangles can show, so the rest need not be rasterised. A pixel
    // more on each side leaves the rounding of the scissor box no say.
    PassState clipped = outer;
    if (!inverted) {
        const Rect shapeBox = shapeBox_.value_or(Rect{});
        const Rect box =
            Rect::between({std::floor(shapeBox.minX()) - 1, std::floor(shapeBox.minY()) - 1},
                          {std::ceil(shapeBox.maxX()) + 1, std::ceil(shapeBox.maxY()) + 1});
        clipped.scissor = outer.scissor.intersection(box);
    }
    clipped.stencilBits = outer.stencilBits | bit;
    clipped.stencilValue = outer.stencilValue | (inverted ? 0 : bit);
    restrictTo(clipped);
    drawing();
    restrictTo(outer);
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
    uniforms_ = nullptr;
}

void Renderer::CommandList::clear() {
    commands.clear();
    vertices.clear();
}

void Renderer::record(Command command, std::span<const Vertex> vertices,
                      std::span<const std::uint16_t> indices) {
    CommandList& list = drawsAhead_ ? aheadRecorded_ : recorded_;
    const Pass& pass = passes_.back();
    command.state = pass.state;
    const Rect scissor = wholePixelsOf(pass.state.scissor);
    if (command.kind == Command::Kind::Draw) {
        const Material& material = command.material;
        const ShaderProgram& program = *programFor(command.state, material);
        command.program = program.serial_;
        command.uniforms = program.uniforms_;
        if (material.texture) {
            command.texture = material.texture->getSerial();
            command.textureVersion = material.texture->getVersion();
        }
        if (material.secondTexture) {
            command.secondTexture = material.secondTexture->getSerial();
            command.secondTextureVersion = material.secondTexture->getVersion();
        }
        command.blend = material.blend;
        command.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
        command.vertexCount = static_cast<std::uint32_t>(indices.size());
        for (const std::uint16_t index : indices) list.vertices.push_back(vertices[index]);
        // Rasterising lights the pixels whose centres the triangles cover; a pixel more on each
        // side leaves rounding no say.
        const Rect drawn = pointsToPixels(pass.target).apply(boxAround(list.verticesOf(command)));
        command.box = wholePixelsOf(drawn, 1).intersection(scissor);
        if (command.box.isEmpty()) {
            list.vertices.resize(command.firstVertex);
            return;
        }
    } else {
        command.box = scissor;
    }
    Hash hash;
    hash.add(command.kind, command.state, command.texture, command.textureVersion,
             command.secondTexture, command.secondTextureVersion, command.program, command.blend,
             command.clearColor);
    for (const ShaderProgram::Uniform& uniform : command.uniforms) hash.add(uniform);
    for (const Vertex& vertex : list.verticesOf(command)) hash.add(vertex);
    command.hash = hash.value;
    list.commands.push_back(std::move(command));
}

bool Renderer::isSame(const CommandList& first, const Command& one, const CommandList& second,
                      const Command& other) {
    const auto key = [](const Command& command) {
        return std::tie(command.hash, command.kind, command.state, command.texture,
                        command.textureVersion, command.secondTexture, command.secondTextureVersion,
                        command.program, command.uniforms, command.blend, command.clearColor,
                        command.vertexCount);
    };
    if (key(one) != key(other)) return false;
    const std::span<const Vertex> mine = first.verticesOf(one);
    // A clear has no vertices, and no vertices to compare.
    return mine.empty() ||
           std::memcmp(mine.data(), second.verticesOf(other).data(), mine.size_bytes()) == 0;
}

std::vector<Rect> Renderer::findDamage(const Rect& whole, const CommandList& before,
                                       std::size_t beforeCount, const CommandList& now,
                                       std::size_t nowCount) {
    const SequenceDiff diff = diffSequences(
        beforeCount, nowCount,
        [&](std::size_t old, std::size_t next) {
            return isSame(before, before.commands[old], now, now.commands[next]);
        },
        kMostEdits);
    std::vector<Rect> boxes;
    for (std::size_t index = 0; index < beforeCount; ++index) {
        if (diff.removed[index]) boxes.push_back(before.commands[index].damageBox());
    }
    for (std::size_t index = 0; index < nowCount; ++index) {
        if (diff.added[index]) boxes.push_back(now.commands[index].damageBox());
    }
    return gatherDamage(boxes, whole);
}

void Renderer::replay(CommandList& list, std::span<const Rect> rects, Vec2 offset) {
    const auto moved = [offset](const Rect& rect) { return Rect{rect.origin + offset, rect.size}; };
    std::vector<ShaderProgram*> programs;
    for (Command& command : list.commands) {
        command.drawnIn.clear();
        for (const Rect& rect : rects) {
            if (!rect.intersection(command.box).isEmpty()) command.drawnIn.push_back(rect);
        }
        if (command.kind != Command::Kind::Draw || command.drawnIn.empty()) continue;
        ShaderProgram* program = programFor(command.state, command.material);
        if (!std::ranges::count(programs, program)) programs.push_back(program);
    }
    leaveOutHidden(list, Transform::moved(-offset) * pointsToPixels(passes_.back().target));
    for (const Rect& rect : rects) {
        for (const Command& command : list.commands) {
            // What is left of the rectangle, once what later commands hide is taken out.
            for (const Rect& piece : command.drawnIn) {
                if (piece.intersection(rect) != piece) continue;
                PassState state = command.state;
                state.scissor = moved(state.scissor).intersection(moved(piece));
                if (state != passes_.back().state) {
                    flush();
                    passes_.back().state = state;
                    applyPass();
                }
                switch (command.kind) {
                    case Command::Kind::Clear:
                        clearColour(command.clearColor);
                        break;
                    case Command::Kind::ClearStencil:
                        clearStencil();
                        break;
                    case Command::Kind::Draw: {
                        if (command.material != material_ || !uniforms_ ||
                            *uniforms_ != command.uniforms) {
                            flush();
                            material_ = command.material;
                            uniforms_ = &command.uniforms;
                        }
                        const std::span<const Vertex> triangles = list.verticesOf(command);
                        vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
                        countPixels(command.material, triangles);
                        break;
                    }
                }
            }
        }
    }
    flush();
    material_ = {};
    uniforms_ = nullptr;
    // The programs go on with the values that were set last.
    for (const ShaderProgram* program : programs) {
        glUseProgram(program->id_);
        program->apply(program->uniforms_);
    }
}

void Renderer::leaveOutHidden(CommandList& list, const Transform& toPixels) {
    Occlusion hidden;
    for (auto command = list.commands.rbegin(); command != list.commands.rend(); ++command) {
        hidden.cut(command->drawnIn);
        // Inside a clip the stencil decides which pixels are set, so only what is drawn outside
        // hides anything. A stencil's clear and shape may be left out too where something later
        // hides them: nothing of their clip shows there, and a later clip clears again.
        if (command->state.stencilBits || command->state.shapeBit) continue;
        std::vector<Rect> sets;
        if (command->kind == Command::Kind::Clear) {
            sets = {command->state.scissor};
        } else if (command->kind == Command::Kind::Draw) {
            sets = hiddenBy(command->material, list.verticesOf(*command), toPixels);
        }
        for (const Rect& area : sets) {
            const Rect drawn = area.intersection(command->state.scissor);
            for (const Rect& rect : command->drawnIn) hidden.add(drawn.intersection(rect));
        }
    }
}

void Renderer::stopRecording() {
    recording_ = false;
    const PassState state = passes_.back().state;
    const Rect whole = passes_.back().target.viewport;
    replay(recorded_, {&whole, 1}, {});
    passes_.back().state = state;
    applyPass();
}

void Renderer::countPixels(const Material& material, std::span<const Vertex> triangles) {
    const Pass& pass = passes_.back();
    const Transform toTargetPixels = pointsToPixels(pass.target);
    const auto corner = [&](std::size_t index) {
        return toTargetPixels.apply(triangles[index].position);
    };
    double pixels = 0;
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        pixels +=
            areaInside({corner(first), corner(first + 1), corner(first + 2)}, pass.state.scissor);
    }
    (material.blend == kBlendReplace ? pixels_.opaque : pixels_.blended) += pixels;
}

void Renderer::applyPass() {
    if (records()) return;
    const Pass& pass = passes_.back();
    const PassState& state = pass.state;
    glBindFramebuffer(GL_FRAMEBUFFER, pass.target.framebuffer);
    if (clipControl) {
        clipControl(pass.target.upsideDown ? GL_UPPER_LEFT_EXT : GL_LOWER_LEFT_EXT,
                    GL_NEGATIVE_ONE_TO_ONE_EXT);
    }
    setPixelBox(glViewport, pass.target.viewport);
    // Unclipped, `clear` also reaches the bars beside a letterboxed screen.
    setEnabled(GL_SCISSOR_TEST, state.scissor != pass.target.viewport);
    // The upside-down target is the kept screen, whose viewport starts at the origin.
    setPixelBox(
        glScissor, state.scissor,
        pass.target.upsideDown ? std::optional(pass.target.viewport.size.height) : std::nullopt);
    glStencilMask(state.stencilMask);
    if (state.shapeBit) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_NEVER, static_cast<GLint>(state.shapeBit), state.shapeBit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    } else {
        setEnabled(GL_STENCIL_TEST, state.stencilBits != 0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(state.stencilValue), state.stencilBits);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

ShaderProgram* Renderer::programFor(const PassState& state, const Material& material) const {
    return state.shapeBit     ? alphaTested_
           : material.program ? material.program
           : material.texture ? textured_
                              : flat_;
}

void Renderer::applyMaterial() {
    const Pass& pass = passes_.back();
    ShaderProgram* program = programFor(pass.state, material_);
    program->use(pass.target.size);
    if (uniforms_) program->apply(*uniforms_);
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
