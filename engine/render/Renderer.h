#pragma once

#include <array>
#include <functional>
#include <map>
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
};

/// The one way to the graphics card. Triangles that follow each other with the same material are
/// sent as one batch. Everything that changes the drawing state takes the drawing as a function, so
/// that it nests and is always undone.
class Renderer {
public:
    using Drawing = std::function<void()>;

    /// Call once an OpenGL ES 2 context is current, and `shutDown` before that goes.
    void start();
    void shutDown();
    bool isReady() const { return ready_; }

    /// All of the drawing has reached the target when this returns.
    void drawInto(const RenderTarget& target, const Drawing& drawing);
    Ref<Image> readPixels(const RenderTarget& target);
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
    struct Pass {
        RenderTarget target;
        /// In pixels.
        Rect scissor;
        /// One bit for each shape being clipped to, and the value it has where drawing shows.
        unsigned stencilBits = 0;
        unsigned stencilValue = 0;
        bool drawsShape = false;
        std::multimap<float, Drawing> later;
    };

    void applyPass();
    void applyMaterial();
    /// Also widens the shape's box while a stencil's shape is drawn.
    void countPixels(const Material& material, std::span<const Vertex> vertices,
                     std::span<const std::uint16_t> indices);

    bool ready_ = false;
    std::vector<Pass> passes_;
    Material material_;
    std::vector<Vertex> vertices_;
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
