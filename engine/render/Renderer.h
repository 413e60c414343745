#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Transform.h"
#include "engine/render/Blend.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

class Framebuffer;
class Image;

struct Vertex {
    /// In the target's points.
    Vec2 position;
    Vec2 texCoord;
    /// Premultiplied.
    Rgba color;
};

/// Bottom left, bottom right, top right, top left.
using Quad = std::array<Vertex, 4>;

/// The quad over `area` as the transform places it. `texCoords` runs from the texture coordinates
/// at the area's bottom left to those at its top right; its height may be negative.
Quad makeQuad(const Transform& transform, const Rect& area, const Rect& texCoords, Rgba color);

/// How triangles are filled. With no texture they have the vertices' colours; with no program, the
/// texture's times the vertices'.
struct Material {
    Ref<Texture> texture;
    Blend blend = kBlendPremultiplied;
    Ref<ShaderProgram> program;
    Ref<Texture> secondTexture;

    bool operator==(const Material&) const = default;
};

/// The pixels that drawing has rasterised, after the transparent margins are cut away and the
/// clip rectangle is applied. The shapes that stencils are drawn from count too; clears don't.
/// Blended pixels also read the target.
struct PixelCount {
    double blended = 0;
    double opaque = 0;

    double total() const { return blended + opaque; }
};

/// Somewhere to draw: the screen, or a texture through its framebuffer.
struct RenderTarget {
    /// The extent of the coordinates that are drawn in.
    Size size;
    /// Where that extent lies, in pixels.
    Rect viewport;
    unsigned framebuffer = 0;
    Texture* texture = nullptr;
    /// Stored top row first, the way a window's framebuffer is, so that triangles are rasterised
    /// exactly as they are there. Only where the card can draw so.
    bool upsideDown = false;
    /// What was drawn on it is still there at the next frame: a window's surface that keeps its
    /// pixels when shown.
    bool keepsPixels = false;
};

/// The one way to the graphics card. Triangles that follow each other with the same material are
/// sent as one batch. Everything that changes the drawing state takes the drawing as a function, so
/// that it nests and is always undone.
///
/// The screen keeps its picture between frames. What a frame draws on it is recorded, compared with
/// what the frame before drew, and drawn only where the two differ; then the kept picture is shown.
class Renderer {
public:
    using Drawing = std::function<void()>;

    Renderer();
    ~Renderer();

    /// Call once an OpenGL ES 2 context is current, and `shutDown` before that goes.
    void start();
    void shutDown();
    bool isReady() const { return ready_; }

    /// All of the drawing has reached the target when this returns.
    void drawInto(const RenderTarget& target, const Drawing& drawing);
    /// Draws a frame on the screen, which is the window's framebuffer, and shows it there between
    /// black bars. The picture is the same as `drawInto` would give, but only what has changed
    /// since the last frame is rasterised again.
    void drawScreen(const RenderTarget& screen, const Drawing& drawing);
    /// The next frame is drawn whole.
    void forgetScreen() { keptIsCurrent_ = false; }
    /// Only in the drawing of `drawScreen`: what the frames to come will draw is what this one has
    /// drawn so far with `drawing` over it, as a fade's incoming scene. It is not shown now, but
    /// drawn, `share` of it by this frame, into a picture of its own, and kept up to date there
    /// where it changes; the first frame that no longer draws ahead takes that picture for its
    /// kept one, once it is whole, and then needs to draw only what differs from it.
    void drawAhead(float share, const Drawing& drawing);
    Ref<Image> readPixels(const RenderTarget& target);
    /// The same into a picture of the target's size.
    void readPixels(const RenderTarget& target, Image& image);
    /// Waits until the card has done all it was given.
    void finish();
    /// The pending OpenGL error code, or 0.
    unsigned takeError();
    /// What has been rasterised since the last call.
    PixelCount takePixelCount() { return std::exchange(pixels_, {}); }

    // Only inside `drawInto`:

    void clear(Rgba color);
    void drawQuad(const Material& material, const Quad& quad);
    void drawTriangles(const Material& material, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices);
    /// Shows the drawing only inside a rectangle given in the target's points.
    void clipToRect(const Rect& area, const Drawing& drawing);
    /// Shows the drawing only where the shape's alpha is above the threshold, or, inverted, only
    /// where it isn't. The target needs a stencil buffer.
    void clipToShape(const Drawing& shape, float alphaThreshold, bool inverted,
                     const Drawing& drawing);
    /// Puts the drawing off until all else has been drawn into the target; lower orders first.
    void drawLater(float order, Drawing drawing);
    void flush();

private:
    /// All that decides how a command is drawn, but for its material and vertices.
    struct PassState {
        /// In pixels.
        Rect scissor;
        /// One bit for each shape being clipped to, and the value it has where drawing shows.
        unsigned stencilBits = 0;
        unsigned stencilValue = 0;
        /// While a stencil's shape is drawn, its bit; then only the stencil changes.
        unsigned shapeBit = 0;
        /// The stencil bits that clearing and drawing a shape may change.
        unsigned stencilMask = ~0u;

        bool operator==(const PassState&) const = default;
    };

    struct Pass {
        RenderTarget target;
        PassState state;
        std::multimap<float, Drawing> later;
    };

    /// Something drawn on the screen, recorded.
    struct Command {
        enum class Kind : std::uint8_t { Draw, Clear, ClearStencil };

        Kind kind = Kind::Draw;
        PassState state;
        /// Held until the command is drawn; the rest stays for comparing with the next frame.
        Material material;
        std::uint64_t texture = 0;
        std::uint64_t textureVersion = 0;
        std::uint64_t secondTexture = 0;
        std::uint64_t secondTextureVersion = 0;
        std::uint64_t program = 0;
        std::vector<ShaderProgram::Uniform> uniforms;
        Blend blend;
        Rgba clearColor;
        /// Triangles, three vertices each, in the list's vertices.
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        /// In pixels, round all that it can change.
        Rect box;
        std::uint64_t hash = 0;
        /// The rectangles of the frame, in pixels, that it is drawn in.
        std::vector<Rect> drawnIn;

        /// The pixels whose colour it may set: a stencil's clear sets none.
        Rect damageBox() const { return kind == Kind::ClearStencil ? Rect{} : box; }
    };

    struct CommandList {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;

        std::span<const Vertex> verticesOf(const Command& command) const {
            return std::span(vertices).subspan(command.firstVertex, command.vertexCount);
        }
        void clear();
    };

    bool records() const { return recording_ && passes_.size() == 1; }
    /// What is drawn ahead once the frame has stopped recording is not drawn at all: the frame
    /// gives up the picture drawn ahead.
    bool dropsDrawing() const { return drawsAhead_ && !recording_ && passes_.size() == 1; }
    void record(Command command, std::span<const Vertex> vertices = {},
                std::span<const std::uint16_t> indices = {});
    /// Draws the commands inside each of their rectangles, which are moved by the offset on the
    /// target, as the commands are.
    void replay(CommandList& list, std::span<const Rect> rects, Vec2 offset);
    /// Takes out of each command's rectangles what later ones set regardless of what lies under
    /// them. `toPixels` takes the vertices to the pixels of the rectangles.
    static void leaveOutHidden(CommandList& list, const Transform& toPixels);
    /// Draws what has been recorded of the frame so far, and the rest at once as it comes.
    void stopRecording();
    /// The rectangles that the first `nowCount` commands of `now` change, on a picture of the
    /// first `beforeCount` of `before`.
    static std::vector<Rect> findDamage(const Rect& whole, const CommandList& before,
                                        std::size_t beforeCount, const CommandList& now,
                                        std::size_t nowCount);
    /// Of the last frame, on the recorded one.
    std::vector<Rect> findDamage(const Rect& whole, std::size_t shownCount,
                                 std::size_t recordedCount) const {
        return findDamage(whole, shown_, shownCount, recorded_, recordedCount);
    }
    /// Where the frame's last command changes it all over, as a fade's veil does, draws what lies
    /// under that command into the kept picture, only where that changed, and shows the picture
    /// with the command drawn over it on the window. Where the window holds what lies under, or
    /// that changed all over, it is drawn there and copied into the kept picture, which a window
    /// that keeps its pixels has only for the length of the fade. Answers whether it did: not
    /// where that copy is needed and the card can't make it.
    bool drawOverUnder(const RenderTarget& screen, const RenderTarget& picture, Vec2 onScreen);
    /// A picture the size of the screen's viewport, to be shown pixel for pixel.
    static std::unique_ptr<Framebuffer> makeScreenPicture(const Size& size);
    /// The kept picture as a target that draws like the screen.
    RenderTarget keptTarget(const RenderTarget& screen) const {
        return pictureTarget(*kept_, screen);
    }
    RenderTarget pictureTarget(const Framebuffer& picture, const RenderTarget& screen) const;
    /// Brings the picture drawn ahead up to what this frame drew ahead, and as far as its share.
    void drawAheadPicture(const RenderTarget& screen, const Rect& whole);
    /// Makes the picture drawn ahead, if it is whole, the kept picture of the last frame.
    void takeAheadPicture(const Rect& whole);
    /// Copies what the screen's viewport shows into the kept picture, made if there is none.
    void copyWindowToKept(const RenderTarget& screen);
    /// Draws the texture over all of the target, pixel for pixel, as it is.
    void drawPicture(Texture* texture, const Size& size, bool upsideDown);
    static bool isSame(const CommandList& first, const Command& one, const CommandList& second,
                       const Command& other);
    void clearColour(Rgba color);
    void clearStencil();

    void applyPass();
    void applyMaterial();
    ShaderProgram* programFor(const PassState& state, const Material& material) const;
    /// Of triangles, three vertices each.
    void countPixels(const Material& material, std::span<const Vertex> triangles);

    bool ready_ = false;
    std::vector<Pass> passes_;
    Material material_;
    std::vector<Vertex> vertices_;
    /// While a recorded command is drawn, the values of its program's uniforms.
    const std::vector<ShaderProgram::Uniform>* uniforms_ = nullptr;

    /// The screen's picture, the size of its viewport. A frame that changes almost everywhere is
    /// drawn on the window instead, and the kept picture falls behind. A window that keeps its
    /// pixels is its own picture, and has this one only while a fade's top is drawn over it.
    std::unique_ptr<Framebuffer> kept_;
    bool keptIsWindow_ = false;
    bool keptIsCurrent_ = false;
    /// Where the screen was last drawn, in the window's pixels.
    Rect keptViewport_;
    /// Whether the last frame's top command was drawn on the window over the kept picture, which
    /// then holds only the frame's first `underCount_` commands.
    bool overlaid_ = false;
    std::size_t underCount_ = 0;
    /// Whether `shown_` holds all of the last frame.
    bool knowsLastFrame_ = false;
    bool recording_ = false;
    CommandList recorded_;
    CommandList shown_;

    /// What frames to come will draw, kept in a picture of the screen's size while a frame draws
    /// ahead. The picture holds `shown` in its first `rows` rows of pixels, and nothing yet in the
    /// rest.
    struct Ahead {
        std::unique_ptr<Framebuffer> picture;
        CommandList shown;
        float rows = 0;
    };
    std::optional<Ahead> ahead_;
    /// Whether `drawAhead` is drawing, and whether it has in this frame.
    bool drawsAhead_ = false;
    bool drewAhead_ = false;
    float aheadShare_ = 0;
    /// What `drawAhead` has recorded in this frame.
    CommandList aheadRecorded_;
    Ref<ShaderProgram> textured_;
    Ref<ShaderProgram> flat_;
    Ref<ShaderProgram> alphaTested_;
    Ref<Texture> white_;
    PixelCount pixels_;
    /// In pixels, round the triangles of the shape being drawn.
    std::optional<Rect> shapeBox_;
};

Renderer& renderer();

}  // namespace engine
