#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/Batcher.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenCache.h"
#include "engine/render/StillLayers.h"

namespace engine {

class Framebuffer;
class Image;

/// The one way to the graphics card. Triangles that follow each other with the same material are
/// sent as one batch (`Batcher`). Everything that changes the drawing state takes the drawing as a
/// function, so that it nests and is always undone.
///
/// The screen keeps its picture between frames (`ScreenCache`). What a frame draws on it is
/// recorded (`FrameRecorder`), compared with what the frame before drew, and drawn only where the
/// two differ; then the kept picture is shown.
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
    /// Outside `drawInto`: the software renderer builds code for each way of drawing the first
    /// time it draws so, several milliseconds, in whatever frame that is. This has it build what
    /// the drawing takes now, at a moment when the main thread would otherwise wait: the drawing
    /// goes into a picture of a pixel of the renderer's own, without waiting for what the card
    /// is still drawing. What is drawn there is never shown.
    void warmUp(const Drawing& drawing);
    /// Outside `drawInto`, when a fade is to start soon: makes the pictures that its first frame
    /// would make (what lies under its veil, on a window that keeps its pixels, and what it draws
    /// ahead) and has the software renderer build its code for the veil and for copying the
    /// window. At 1080x1920 each picture had taken 3 to 13 ms of that frame, and the code 25 ms
    /// the first time. If no fade starts within a few seconds, the pictures go.
    void prepareFade();
    /// Draws a frame on the screen, which is the window's framebuffer, and shows it there between
    /// black bars. The picture is the same as `drawInto` would give, but only what has changed
    /// since the last frame is rasterised again.
    void drawScreen(const RenderTarget& screen, const Drawing& drawing);
    /// The next frame is drawn whole.
    void forgetScreen() { screen_.forget(); }
    /// Whether every frame is drawn whole, the reference that the cuts are compared with pixel
    /// for pixel: nothing found unchanged, hidden or transparent is left out, no picture is kept
    /// between frames or drawn ahead, a clipping node's children are drawn with no box round its
    /// stencil's shape, a dab is drawn over all of its brush, and a saved picture keeps all of its
    /// texels. Set at the start where the environment has SALON_DRAW_WHOLE=1.
    bool drawsWhole() const { return drawsWhole_; }
    void setDrawsWhole(bool whole) { drawsWhole_ = whole; }
    /// Only in the drawing of `drawScreen`: what the frames to come will draw is what this one has
    /// drawn so far with `drawing` over it, as a fade's incoming scene. It is not shown now, but
    /// drawn, `share` of it by this frame, into a picture of its own, and kept up to date there
    /// where it changes; the first frame that no longer draws ahead takes that picture for its
    /// kept one, once it is whole, and then needs to draw only what differs from it.
    void drawAhead(float share, const Drawing& drawing);
    /// Only in the drawing of `drawScreen`, and last: a quad over all of the screen that changes
    /// all of it, as a fade's veil does. What lies under it is kept in the kept picture, drawn
    /// there only where it changed, and the veil alone is drawn over that on the window.
    void drawVeil(const Material& material, const Quad& quad);
    Ref<Image> readPixels(const RenderTarget& target);
    /// The same into a picture of the target's size.
    void readPixels(const RenderTarget& target, Image& image);
    /// Waits until the card has done all it was given.
    void finish();
    /// The pending OpenGL error code, or 0.
    unsigned takeError();
    /// What has been rasterised since the last call.
    PixelCount takePixelCount() { return batcher_.takePixelCount(); }

    // Only inside `drawInto`:

    void clear(Rgba color);
    void drawQuad(const Material& material, const Quad& quad);
    void drawTriangles(const Material& material, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices);
    /// Shows the drawing only inside a rectangle given in the target's points.
    void clipToRect(const Rect& area, const Drawing& drawing);
    /// Draws the quad only on the pixels whose centres lie in one of the areas, in the target's
    /// points, which don't overlap: each pixel just as drawing all of the quad would set it, but
    /// the rest is not rasterised.
    void drawQuadIn(const Material& material, const Quad& quad, std::span<const Rect> areas);
    /// Shows the drawing only where the shape's alpha is above the threshold, or, inverted, only
    /// where it isn't. The target needs a stencil buffer.
    void clipToShape(const Drawing& shape, float alphaThreshold, bool inverted,
                     const Drawing& drawing);
    /// Puts the drawing off until all else has been drawn into the target; lower orders first.
    void drawLater(float order, Drawing drawing);
    void flush() { batcher_.flush(); }

private:
    /// Whether what is drawn now is recorded, not drawn: the screen's frame, outside any pass
    /// into a texture, before anything was.
    bool records() const { return recorder_.isRecording() && batcher_.depth() == 1; }
    /// What is drawn ahead once the frame has stopped recording is not drawn at all: the frame
    /// gives up the picture drawn ahead.
    bool dropsDrawing() const {
        return recorder_.drawsAhead() && !recorder_.isRecording() && batcher_.depth() == 1;
    }
    void record(Command command, std::span<const Vertex> vertices = {},
                std::span<const std::uint16_t> indices = {});
    /// Draws what has been recorded of the frame so far, and the rest at once as it comes.
    void stopRecording();
    /// `drawInto` but for what the screen has recorded, first waiting for the passes before or
    /// not.
    void drawPass(const RenderTarget& target, const Drawing& drawing, bool waitsForLast);
    /// Draws the triangles once in each of the shape clip's areas that they reach.
    void drawInShapeClip(const Material& material, std::span<const Vertex> vertices,
                         std::span<const std::uint16_t> indices, const Rect& box);
    /// Records the triangles, or batches them and notes where they reach in the target's coverage.
    void addTriangles(const Material& material, std::span<const Vertex> vertices,
                      std::span<const std::uint16_t> indices, const Rect& box);
    /// Changes the pass's state, on the card unless it records.
    void restrictTo(const PassState& state);
    /// Runs what the pass put off.
    void drawPutOff();

    // The steps of `drawScreen` once all of a frame was recorded. Each answers whether the kept
    // picture is still to be shown.

    bool showRecordedFrame(const RenderTarget& screen, const RenderTarget& picture);
    /// Where the frame ends with its veil, draws what lies under the veil into the kept picture,
    /// only where that changed, and shows the picture with the veil drawn over it on the window.
    /// Where the window holds what lies under, or that changed all over, it is drawn there and
    /// copied into the kept picture. Answers whether it did: not where that copy is needed and
    /// the card can't make it; then the kept picture is to be shown.
    bool drawUnderVeil(const RenderTarget& screen, const RenderTarget& picture);
    /// Draws what changed since the last frame, on the window when that is all of it.
    bool drawChanges(const RenderTarget& screen, const RenderTarget& picture);
    /// Draws the frame into the picture inside the damage: over what stays still, where that is
    /// kept, only what lies over it.
    void drawDamage(const RenderTarget& screen, const RenderTarget& picture,
                    std::span<const Rect> damage, std::size_t stillCount);
    /// Copies the still layers' picture into the parts of the damage that are to be drawn anew
    /// over it, but where what lies over it sets the pixels regardless.
    void copyStillLayers(const RenderTarget& screen, std::span<const Rect> copied,
                         const Occlusion& hidden);
    /// Shows a picture of the viewport's size between black bars.
    void showPicture(const RenderTarget& screen, Texture* picture);

    /// Brings the picture drawn ahead up to what this frame drew ahead, and as far as its share.
    void drawAheadPicture(const RenderTarget& screen);
    /// Copies what the screen's viewport shows into the kept picture, made if there is none.
    void copyWindowToKept(const RenderTarget& screen);
    /// Draws the texture over all of the target, pixel for pixel, as it is.
    void drawPicture(Texture* texture, const Size& size, bool upsideDown);
    void clearStencil();

    bool ready_ = false;
    /// What `warmUp` draws into.
    std::unique_ptr<Framebuffer> warmTarget_;
    bool drawsWhole_ = false;
    Batcher batcher_;
    FrameRecorder recorder_;
    ScreenCache screen_;
    StillLayers still_;
    /// In whole pixels, what each draw of the shape being drawn can reach.
    std::vector<Rect> shapeReach_;
    /// While a clipping shape's children are drawn in the pass at that depth: a few rectangles of
    /// whole pixels that don't overlap and hold all that the shape reached, outside which the
    /// stencil lets nothing through.
    struct ShapeClip {
        std::vector<Rect> areas;
        std::size_t depth = 0;
    };
    std::optional<ShapeClip> shapeClip_;
};

Renderer& renderer();

}  // namespace engine
