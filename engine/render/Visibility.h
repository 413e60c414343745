#pragma once

#include <span>
#include <vector>

#include "engine/render/Primitives.h"

namespace engine {

/// The pixels that one quad sets without regard to what was under them, given its corners in the
/// target's pixels, in order round the quad. With no coverage it is flat, opaque throughout
/// (`replaces` says the same of any quad drawn without blending); else only what it samples from
/// opaque cells counts, shrunk by all that filtering can reach. Disjoint rectangles of whole
/// pixels, empty unless the quad is upright in the target's pixels.
std::vector<Rect> opaquePixels(std::span<const Vertex, 4> corners, const Coverage* coverage,
                               bool mipmapped, bool replaces = false);

/// The pixels that triangles drawn in one go with the material set whatever was under them, in
/// the target's pixels: the opaque parts of those of them that make upright quads. `toPixels`
/// takes the vertices' positions there.
std::vector<Rect> hiddenBy(const Material& material, std::span<const Vertex> triangles,
                           const Transform& toPixels);

/// What later drawing has hidden, met while a target's drawing is walked from the last command to
/// the first: a few rectangles of whole pixels, the largest kept.
class Occlusion {
public:
    static constexpr std::size_t kMostRects = 256;
    /// A command's rectangles aren't cut into more pieces than this.
    static constexpr std::size_t kMostPieces = 4;
    /// Each piece is drawn apart, and the software renderer holds some memory for each draw until
    /// the frame is done: a cut that makes more pieces must leave out at least this many pixels
    /// for each.
    static constexpr float kLeastSavingPerPiece = 128 * 128;

    explicit Occlusion(float leastSavingPerPiece = kLeastSavingPerPiece)
        : leastSavingPerPiece_(leastSavingPerPiece) {}

    void add(const Rect& area);
    /// Takes what is hidden out of rectangles that don't overlap; the pieces don't either.
    void cut(std::vector<Rect>& rects) const { cut(rects, leastSavingPerPiece_); }
    /// The same, for a drawing whose pieces are worth it when each leaves out that many pixels.
    void cut(std::vector<Rect>& rects, float leastSavingPerPiece) const;
    const std::vector<Rect>& getRects() const { return rects_; }
    void clear() { rects_.clear(); }

private:
    float leastSavingPerPiece_;
    std::vector<Rect> rects_;
};

}  // namespace engine
