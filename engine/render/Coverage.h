#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

/// Roughly where a texture is not transparent, so that the rest need not be rasterised: most of a
/// hair picture is empty. In texels, with y counting the rows as they are stored.
class Coverage {
public:
    /// The side of the squares that are told apart.
    static constexpr int kCell = 32;

    /// Nothing is covered at first.
    Coverage(int width, int height);

    void add(const Rect& area);
    /// At most `kCell` whole rows, the first of which is row `top`.
    void addVisiblePixels(std::span<const Rgba> rows, int top);
    void clear();
    /// Takes what `other` covers, moved by whole cells, in place of what this covered: a copy of
    /// a part of a picture is then cut into the same patches as the picture.
    void copyMoved(const Coverage& other, int cellsRight, int cellsUp);

    /// The box round all that is covered.
    const Rect& getBounds() const { return bounds_; }
    /// Rectangles that don't overlap and hold all that is covered.
    const std::vector<Rect>& getPatches() const;

private:
    void findPatches() const;

    Rect whole_;
    int columns_;
    int rows_;
    std::vector<bool> cells_;
    Rect bounds_;
    mutable std::vector<Rect> patches_;
};

}  // namespace engine
