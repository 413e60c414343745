/*
 * Gathers triangles in one vertex list and sends them in a single draw call once the material, the
 * pass state or the target is about to change. Live drawing comes in through add(), recorded
 * commands through place() and drawPlaced(), and both end in flush(), which reads the state of the
 * top pass. So push(), pop(), setState() and a change of material flush first, or waiting
 * triangles would be drawn with the wrong settings. start() has to run first, with a context
 * current: it also fills the two function pointers, which all batchers share.
 */
#include "engine/render/Batcher.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <cstring>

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

// A discarded fragment leaves the stencil alone, so while a shape is drawn only the texels above
// the threshold mark it. Alpha equal to the threshold is dropped too: at 0, just the wholly
// transparent fragments go.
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
// Null until start() finds it. copyWindow() calls it unchecked, so callers must ask
// copiesFramebuffers() first.
BlitFramebuffer blitFramebuffer = nullptr;
constexpr GLenum kReadFramebuffer = 0x8CA8;

// The table follows the order of BlendFactor: SourceAlpha is 2 and picks GL_SRC_ALPHA. A factor
// added or moved there must be added or moved here.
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
    // The edges are rounded and the size is taken from them, so boxes that touch still touch: 0 to
    // 10.4 and 10.4 to 20.6 become 0 to 10 and 10 to 21.
    const GLint left = toPixels(box.minX());
    const GLint bottom = toPixels(box.minY());
    const GLint top = toPixels(box.maxY());
    // In an upside-down target 720 high, a box from y 100 to 300 starts at 720 - 300 = 420 and
    // stays 200 high.
    setter(left, upsideDownHeight ? toPixels(*upsideDownHeight) - top : bottom,
           toPixels(box.maxX()) - left, top - bottom);
}

/// The area of the part of a triangle that lies in the box.
double areaInside(std::array<Vec2, 3> triangle, const Rect& box) {
    // Cut the triangle by each of the box's four sides in turn.
    constexpr int kMostCorners = 3 + 4;
    // A straight cut adds at most one corner to a convex shape, so three corners and four cuts
    // never need more than seven places.
    std::array<Vec2, kMostCorners> corners{triangle[0], triangle[1], triangle[2]};
    int count = 3;
    // Sums the cross products of successive corners; the sign only tells which way round they go.
    // For (0, 0), (4, 0), (0, 2) the sum is 8, an area of 4. With no corners left it is 0.
    const auto twiceTheArea = [&] {
        double sum = 0;
        for (int index = 0; index < count; ++index) {
            const Vec2 from = corners[index];
            const Vec2 to = corners[(index + 1) % count];
            sum += static_cast<double>(from.x) * to.y - static_cast<double>(to.x) * from.y;
        }
        return std::abs(sum);
    };
    // A triangle wholly inside needs no cutting.
    if (std::ranges::all_of(triangle, [&](Vec2 corner) { return box.contains(corner); })) {
        return twiceTheArea() / 2;
    }
    // Keeps the part where the distance is not negative: corners inside stay, and each edge that
    // changes sides adds the point where it crosses. A shape wholly outside is left with no
    // corners, and the later cuts then do nothing.
    const auto cut = [&](auto distance) {
        std::array<Vec2, kMostCorners> kept;
        int keptCount = 0;
        for (int index = 0; index < count; ++index) {
            const Vec2 from = corners[index];
            const Vec2 to = corners[(index + 1) % count];
            const float fromDistance = distance(from);
            const float toDistance = distance(to);
            if (fromDistance >= 0) kept[keptCount++] = from;
            // The signs differ here, so the divisor can't be zero. From distance 3 to -1 the
            // crossing lies 3 / 4 of the way along.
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

void Batcher::start() {
    textured_ = ShaderProgram::link(kStandardVertexShader, kTexturedShader);
    flat_ = ShaderProgram::link(kStandardVertexShader, kFlatShader);
    alphaTested_ = ShaderProgram::link(kStandardVertexShader, kAlphaTestedShader);
    white_ = make<Texture>(Image(1, 1, premultiplied(kWhite, 1)));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The extension list is asked first because SDL may return an address even for a function that
    // the context doesn't support.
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
    // GL starts with dithering on, which may make one colour come out differently from pixel to
    // pixel.
    glDisable(GL_DITHER);
    // The arrays stay enabled from here on; flush() only sets where they point.
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kTexCoord);
    glEnableVertexAttribArray(ShaderProgram::kColor);
}

// Nothing can be drawn after this until start() has run again, as flush() needs the programs and
// the white texture.
void Batcher::shutDown() {
    material_ = {};
    textured_ = flat_ = alphaTested_ = nullptr;
    white_ = nullptr;
}

bool Batcher::drawsUpsideDown() {
    return clipControl != nullptr;
}

bool Batcher::copiesFramebuffers() {
    return blitFramebuffer != nullptr;
}

void Batcher::copyWindow(const RenderTarget& window, const RenderTarget& target) {
    const Rect& from = window.viewport;
    const GLint width = toPixels(from.size.width);
    const GLint height = toPixels(from.size.height);
    // Only the read binding moves. The target stays bound for drawing, and binding it for reading
    // again afterwards makes the two agree.
    glBindFramebuffer(kReadFramebuffer, window.framebuffer);
    // A target stored upside down is stored the way the window's framebuffer is, top row first.
    blitFramebuffer(toPixels(from.minX()), toPixels(from.minY()), toPixels(from.maxX()),
                    toPixels(from.maxY()), 0, target.upsideDown ? height : 0, width,
                    target.upsideDown ? 0 : height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(kReadFramebuffer, target.framebuffer);
}

// The flush comes before the new pass, since what waits belongs to the one below. The card itself
// still draws into the former target until apply() or setState() is called.
void Batcher::push(const RenderTarget& target, bool waitsForLast) {
    flush();
    // The software renderer starts a frame of its own whenever one is asked for while the last is
    // still being drawn, and each keeps its memory for draws, and a hold on every texture that they
    // read, until it happens to be used again: a busy moment left tens of megabytes behind, and
    // released pictures on the card, differently from one run to the next. So a pass waits for the
    // one before to be done, and is handed over as soon as it has been given.
    if (waitsForLast) glFinish();
    passes_.push_back({target, {target.viewport}});
}

// The flush reads the top pass, so it has to come before the pass is dropped. The pass below then
// gets its whole state sent again, because the card still has that of the dropped one.
void Batcher::pop() {
    flush();
    glFlush();
    passes_.pop_back();
    if (passes_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        apply();
    }
}

// What waits was added under the old state, so it is sent before that is overwritten.
void Batcher::setState(const PassState& state) {
    flush();
    pass().state = state;
    apply();
}

void Batcher::apply() {
    const Pass& pass = passes_.back();
    const PassState& state = pass.state;
    glBindFramebuffer(GL_FRAMEBUFFER, pass.target.framebuffer);
    if (clipControl) {
        clipControl(pass.target.upsideDown ? GL_UPPER_LEFT_EXT : GL_LOWER_LEFT_EXT,
                    GL_NEGATIVE_ONE_TO_ONE_EXT);
    }
    setPixelBox(glViewport, pass.target.viewport);
    // Unclipped, a clear also reaches the bars beside a letterboxed screen.
    setEnabled(GL_SCISSOR_TEST, state.scissor != pass.target.viewport);
    // The upside-down target is the kept screen, whose viewport starts at the origin.
    setPixelBox(
        glScissor, state.scissor,
        pass.target.upsideDown ? std::optional(pass.target.viewport.size.height) : std::nullopt);
    // The mask holds for clears as well: clearStencil() touches only these bits.
    glStencilMask(state.stencilMask);
    if (state.shapeBit) {
        glEnable(GL_STENCIL_TEST);
        // The test always fails, so no colour is written, and the failure itself writes the
        // shape's bit through the mask. With bit and mask both 4, a stencil value of 3 becomes 7.
        glStencilFunc(GL_NEVER, static_cast<GLint>(state.shapeBit), state.shapeBit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    } else {
        setEnabled(GL_STENCIL_TEST, state.stencilBits != 0);
        // Draws only where the chosen bits match: with bits 6 and value 2, a stencil value of 3
        // passes, as 3 & 6 is 2, while 7 gives 6 and fails. Without any bits the test is off.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(state.stencilValue), state.stencilBits);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

void Batcher::add(const Material& material, std::span<const Vertex> vertices,
                  std::span<const std::uint16_t> indices) {
    // The flush also forgets the material, so the new one is set after it.
    if (material != material_) {
        flush();
        material_ = material;
    }
    const std::size_t first = vertices_.size();
    // The batch is drawn without an index list, so shared corners are copied: a quad of 4 vertices
    // and 6 indices adds 6.
    for (const std::uint16_t index : indices) vertices_.push_back(vertices[index]);
    countPixels(material, std::span(vertices_).subspan(first));
}

void Batcher::replay(CommandList& list, std::span<const Rect> rects, Vec2 offset, std::size_t from,
                     std::size_t to, const std::vector<bool>& left) {
    place(list, rects, offset, from, to, left);
    drawPlaced(list, rects, offset);
}

Occlusion Batcher::place(CommandList& list, std::span<const Rect> rects, Vec2 offset,
                         std::size_t from, std::size_t to, const std::vector<bool>& left) {
    // The default end is the largest possible number, so it is cut to the number of commands.
    return placeCommands(list, rects, Transform::moved(-offset) * pointsToPixels(pass().target),
                         from, std::min(to, list.commands.size()), left);
}

// Goes by each command's `drawnIn`, so place() has to have run for these rectangles. Within a
// rectangle the commands keep their recorded order, and neighbours with equal state, material and
// uniforms share a draw call.
void Batcher::drawPlaced(const CommandList& list, std::span<const Rect> rects, Vec2 offset) {
    const auto moved = [offset](const Rect& rect) { return Rect{rect.origin + offset, rect.size}; };
    std::vector<ShaderProgram*> programs;
    for (const Rect& rect : rects) {
        for (const Command& command : list.commands) {
            // What is left of the rectangle, once what later commands hide is taken out.
            for (const Rect& piece : command.drawnIn) {
                // A piece is drawn with a rectangle that holds all of it, and passed over for the
                // others.
                if (piece.intersection(rect) != piece) continue;
                PassState state = command.state;
                state.scissor = moved(state.scissor).intersection(moved(piece));
                // Setting a state flushes, so an equal one is left alone to keep the batch going.
                if (state != pass().state) setState(state);
                switch (command.kind) {
                    case Command::Kind::Clear:
                        clearColour(command.clearColor);
                        break;
                    case Command::Kind::ClearStencil:
                        clearStencil();
                        break;
                    case Command::Kind::Draw: {
                        // Uniforms are compared by value, since each command has its own list. A
                        // flush resets the pointer to null, so the first draw after one sets
                        // everything anew.
                        if (command.material != material_ || !uniforms_ ||
                            *uniforms_ != command.uniforms) {
                            flush();
                            material_ = command.material;
                            // Points into the command list, which must stay unchanged until the
                            // batch is sent.
                            uniforms_ = &command.uniforms;
                        }
                        ShaderProgram* program = programFor(command.state, command.material);
                        if (!std::ranges::count(programs, program)) programs.push_back(program);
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
    // flush() returns early when nothing waits and would leave these set, so the pointer into the
    // list is dropped here too.
    material_ = {};
    uniforms_ = nullptr;
    // The programs go on with the values that were set last.
    for (const ShaderProgram* program : programs) {
        // GL sets uniforms in the program in use, so each one is made current first.
        glUseProgram(program->id_);
        program->apply(program->uniforms_);
    }
}

// Triangles that wait come before the clear, so they are sent first. The clear keeps to the
// scissor of the pass.
void Batcher::clearColour(Rgba color) {
    flush();
    const auto share = [](std::uint8_t byte) { return static_cast<float>(byte) / kOpaque; };
    glClearColor(share(color.r), share(color.g), share(color.b), share(color.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

void Batcher::clearStencil() {
    flush();
    glClear(GL_STENCIL_BUFFER_BIT);
}

void Batcher::flush() {
    // This also lets push() flush when there is no pass yet, as what follows needs one.
    if (vertices_.empty()) return;
    applyMaterial();
    const Vertex& first = vertices_.front();
    constexpr GLsizei kStride = sizeof(Vertex);
    // The pointers are addresses in `vertices_`, which GL reads during the draw call, so no array
    // buffer may be bound, and the list can be emptied straight afterwards.
    glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, false, kStride, &first.position);
    glVertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, false, kStride, &first.texCoord);
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, true, kStride, &first.color);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    material_ = {};
    uniforms_ = nullptr;
}

// A shape being written to the stencil comes before the material's own program, because only the
// alpha test keeps its transparent texels out.
ShaderProgram* Batcher::programFor(const PassState& state, const Material& material) const {
    return state.shapeBit     ? alphaTested_
           : material.program ? material.program
           : material.texture ? textured_
                              : flat_;
}

void Batcher::countChanged(std::span<const Rect> rects) {
    for (const Rect& rect : rects) pixels_.changed += areaOf(rect);
}

void Batcher::applyMaterial() {
    const Pass& pass = passes_.back();
    ShaderProgram* program = programFor(pass.state, material_);
    program->use(pass.target.size);
    if (uniforms_) program->apply(*uniforms_);
    // The second texture goes to unit 1. Unit 0 is made active again because the bind below, and
    // others like it, count on that.
    if (material_.secondTexture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, material_.secondTexture->id_);
        glActiveTexture(GL_TEXTURE0);
    }
    // A material's own program may sample a texture even when the material has none; it then reads
    // white.
    glBindTexture(GL_TEXTURE_2D, (material_.texture ? material_.texture : white_)->id_);
    // Replacing is source times one plus nothing, which is what the card does with blending off,
    // without reading the target.
    setEnabled(GL_BLEND, material_.blend != kBlendReplace);
    glBlendFunc(toGl(material_.blend.source), toGl(material_.blend.destination));
}

// Adds up areas within the scissor, so overlapping triangles count each time: a quad of 100 by 50
// pixels in full view adds 2500 twice. The pass must already have the state that they are drawn
// with.
void Batcher::countPixels(const Material& material, std::span<const Vertex> triangles) {
    const Pass& pass = passes_.back();
    const Transform toTargetPixels = pointsToPixels(pass.target);
    const auto corner = [&](std::size_t index) {
        return toTargetPixels.apply(triangles[index].position);
    };
    double pixels = 0;
    // Adding to the index, not subtracting from the unsigned size, keeps an empty list from
    // wrapping round.
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        pixels +=
            areaInside({corner(first), corner(first + 1), corner(first + 2)}, pass.state.scissor);
    }
    (material.blend == kBlendReplace ? pixels_.opaque : pixels_.blended) += pixels;
}

}  // namespace engine
