#pragma once

#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

class Image;

/// Roughly where a texture is not transparent, so that the rest need not be rasterised: most of a
/// hair picture is empty. In texels, with y counting the rows as they are stored.
class Coverage {
public:
    /// Nothing is covered at first.
    Coverage(int width, int height);

    void add(const Rect& area);
    void addVisiblePixels(const Image& image);
    void clear();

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
