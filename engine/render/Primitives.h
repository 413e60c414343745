#pragma once

#include <array>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Transform.h"
#include "engine/render/Blend.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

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

/// The least rectangle that holds the vertices' positions; there must be one at least.
Rect boxAround(std::span<const Vertex> vertices);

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
    /// Not rasterised, but what the screen's frames found changed: the pixels that drawing only
    /// what changed draws at the least. All of a frame that is drawn whole, or partly recorded.
    double changed = 0;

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

/// From the target's points to its pixels.
Transform pointsToPixels(const RenderTarget& target);

}  // namespace engine
