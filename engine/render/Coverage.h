#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

/// Roughly where a texture is not transparent, so that the rest need not be rasterised: most of a
/// hair picture is empty. Also exactly where it is wholly opaque, so that what it is drawn over
/// need not be rasterised either. In texels, with y counting the rows as they are stored.
class Coverage {
public:
    /// The side of the squares that are told apart.
    static constexpr int kCell = 32;

    /// Nothing is covered at first, and nothing is opaque.
    Coverage(int width, int height);

    /// Something has been drawn over the area: it may show there, and it is no longer known to be
    /// opaque.
    void add(const Rect& area);
    /// Something has been drawn over the area that may have taken opacity away.
    void removeOpaque(const Rect& area);
    /// At most `kCell` whole rows, the first of which is row `top`, with straight alpha. The cells
    /// in which every one of them is opaque are noted as opaque.
    void addPixels(std::span<const Rgba> rows, int top);
    /// Every texel is opaque now.
    void markOpaque();
    void clear();
    /// Takes what `other` covers, moved by whole cells, in place of what this covered: a copy of
    /// a part of a picture is then cut into the same patches as the picture.
    void copyMoved(const Coverage& other, int cellsRight, int cellsUp);

    int getWidth() const { return static_cast<int>(whole_.size.width); }
    int getHeight() const { return static_cast<int>(whole_.size.height); }
    /// The box round all that is covered.
    const Rect& getBounds() const { return bounds_; }
    /// Rectangles that don't overlap and hold all that is covered.
    const std::vector<Rect>& getPatches() const;
    /// Rectangles that don't overlap and are all that is known to be opaque, whole cells cut to
    /// the texture's edges.
    const std::vector<Rect>& getOpaquePatches() const;
    /// Whether the cell is opaque. Cells beyond the edges count as opaque: sampling is clamped
    /// there to the edge's texels.
    bool isOpaqueCell(int column, int row) const;

private:
    Rect grownByBleed(const Rect& area) const;
    void addVisible(const Rect& area);
    void changeCells(std::vector<bool>& cells, const Rect& area, bool value);

    Rect whole_;
    int columns_;
    int rows_;
    std::vector<bool> cells_;
    std::vector<bool> opaque_;
    Rect bounds_;
    mutable std::vector<Rect> patches_;
    mutable std::vector<Rect> opaquePatches_;
    mutable bool opaquePatchesFound_ = true;
};

}  // namespace engine
