/*
 * Keeps two grids of cells over a texture: where something may show, and where every texel is
 * known to be opaque. They err in opposite directions, so that skipping work stays correct: the
 * first may claim too much, the second too little. Drawing widens the first and wears away the
 * second, while uploaded pixels can add to both. The rectangles handed out are built from the
 * grids when asked for and kept until a change marks them as stale.
 */
#include "engine/render/Coverage.h"

#include <algorithm>

namespace engine {
namespace {

/// Filtering bleeds a picture this far past its last visible texel.
constexpr float kBleed = 2;

// Rounds up, so a cell that is only partly filled counts: 32 texels take one cell, 33 take two.
int cellsFor(float length) {
    return static_cast<int>(std::ceil(length / Coverage::kCell));
}

/// Runs of set cells along each row, stacked where runs of successive rows line up, and cut to
/// the clip.
std::vector<Rect> patchesOf(const std::vector<bool>& cells, int columns, int rows,
                            const Rect& clip) {
    std::vector<Rect> patches;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The inner loop stops on an unset cell or at the row's end, so the outer step that
            // follows skips nothing of interest.
            const int first = column;
            while (column < columns && cells[row * columns + column]) ++column;
            if (column == first) continue;

            const Rect run = Rect(first * Coverage::kCell, row * Coverage::kCell,
                                  (column - first) * Coverage::kCell, Coverage::kCell)
                                 .intersection(clip);
            // Edges are whole texels, so comparing them exactly works. Runs over columns 1 and 2
            // in rows 0 and 1 become one patch, 64 by 64, at (32, 0).
            const auto above = std::ranges::find_if(patches, [&](const Rect& patch) {
                return patch.maxY() == run.minY() && patch.minX() == run.minX() &&
                       patch.maxX() == run.maxX();
            });
            if (above == patches.end()) {
                patches.push_back(run);
            } else {
                above->size.height += run.size.height;
            }
        }
    }
    return patches;
}

}  // namespace

Coverage::Coverage(int width, int height)
    : whole_(0, 0, width, height),
      columns_(cellsFor(width)),
      rows_(cellsFor(height)),
      cells_(columns_ * rows_),
      opaque_(columns_ * rows_) {}

// What is drawn may be see-through, so it takes opacity away and never grants it.
void Coverage::add(const Rect& area) {
    removeOpaque(area);
    addVisible(area);
}

void Coverage::removeOpaque(const Rect& area) {
    const Rect grown = grownByBleed(area);
    if (!grown.isEmpty()) changeCells(opaque_, grown, false);
}

// Widens to whole texels after adding the bleed, then cuts to the texture: 10.5 to 20.25 becomes 8
// to 23.
Rect Coverage::grownByBleed(const Rect& area) const {
    const Vec2 low{std::floor(area.minX() - kBleed), std::floor(area.minY() - kBleed)};
    const Vec2 high{std::ceil(area.maxX() + kBleed), std::ceil(area.maxY() + kBleed)};
    return Rect::between(low, high).intersection(whole_);
}

void Coverage::addVisible(const Rect& area) {
    const Rect grown = grownByBleed(area);
    if (grown.isEmpty()) return;

    bounds_ = bounds_.isEmpty() ? grown : unionOf(bounds_, grown);
    changeCells(cells_, grown, true);
    patches_.clear();
}

// Changes each cell that the area touches: from x 30 to 70 these are cells 0, 1 and 2. The area
// must lie within the texture, or the fill would run into the next row.
void Coverage::changeCells(std::vector<bool>& cells, const Rect& area, bool value) {
    for (int row = static_cast<int>(area.minY()) / kCell; row < cellsFor(area.maxY()); ++row) {
        const auto first = cells.begin() + row * columns_;
        std::fill(first + static_cast<int>(area.minX()) / kCell, first + cellsFor(area.maxX()),
                  value);
    }
    if (&cells == &opaque_) opaquePatchesFound_ = false;
}

// Looks at one cell's width at a time. The row of cells comes from `top / kCell`, so the strip
// should start on a cell's edge. Cells that aren't opaque keep the mark they had.
void Coverage::addPixels(std::span<const Rgba> rows, int top) {
    const int width = getWidth();
    const int height = static_cast<int>(rows.size()) / width;
    for (int left = 0; left < width; left += kCell) {
        const int right = std::min(left + kCell, width);
        // The box starts inside out, so a cell with nothing visible fails the test below and adds
        // nothing.
        int minX = right, maxX = left, minY = height, maxY = 0;
        bool opaque = true;
        for (int y = 0; y < height; ++y) {
            const Rgba* row = &rows[y * width];
            opaque = opaque && std::all_of(row + left, row + right,
                                           [](Rgba pixel) { return pixel.a == kOpaque; });
            int first = left, end = right;
            while (first < end && row[first].a == 0) ++first;
            while (first < end && row[end - 1].a == 0) --end;
            if (first == end) continue;
            minX = std::min(minX, first);
            maxX = std::max(maxX, end);
            minY = std::min(minY, y);
            maxY = y + 1;
        }
        if (minX < maxX) addVisible(Rect(minX, top + minY, maxX - minX, maxY - minY));
        if (opaque && height > 0) opaque_[top / kCell * columns_ + left / kCell] = true;
    }
    opaquePatchesFound_ = false;
}

void Coverage::markOpaque() {
    cells_.assign(cells_.size(), true);
    opaque_.assign(opaque_.size(), true);
    bounds_ = whole_;
    patches_.clear();
    opaquePatchesFound_ = false;
}

void Coverage::clear() {
    cells_.assign(cells_.size(), false);
    opaque_.assign(opaque_.size(), false);
    bounds_ = {};
    patches_.clear();
    opaquePatchesFound_ = false;
}

// Cells that would land outside are dropped, and those that nothing lands on stay empty. `other`
// must be another object, as this one is cleared first.
void Coverage::copyMoved(const Coverage& other, int cellsRight, int cellsUp) {
    clear();
    for (int row = 0; row < other.rows_; ++row) {
        const int to = row + cellsUp;
        for (int column = 0; column < other.columns_; ++column) {
            const int across = column + cellsRight;
            if (to < 0 || to >= rows_ || across < 0 || across >= columns_) continue;
            cells_[to * columns_ + across] = other.cells_[row * other.columns_ + column];
            opaque_[to * columns_ + across] = other.opaque_[row * other.columns_ + column];
        }
    }
    const Vec2 shift{static_cast<float>(cellsRight * kCell), static_cast<float>(cellsUp * kCell)};
    if (!other.bounds_.isEmpty()) {
        bounds_ = Rect(other.bounds_.origin + shift, other.bounds_.size).intersection(whole_);
    }
}

const std::vector<Rect>& Coverage::getPatches() const {
    // An empty list with bounds that aren't empty means that the patches are stale. The list is
    // rebuilt in place, so a reference to it doesn't outlast a change.
    if (patches_.empty() && !bounds_.isEmpty()) {
        patches_ = patchesOf(cells_, columns_, rows_, bounds_);
    }
    return patches_;
}

const std::vector<Rect>& Coverage::getOpaquePatches() const {
    // Having no opaque patches is a valid answer, so a flag, not an empty list, tells whether they
    // are up to date.
    if (!opaquePatchesFound_) {
        opaquePatches_ = patchesOf(opaque_, columns_, rows_, whole_);
        opaquePatchesFound_ = true;
    }
    return opaquePatches_;
}

bool Coverage::isOpaqueCell(int column, int row) const {
    // Checked first, since a column of -1 would otherwise read the end of the row before.
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return true;
    return opaque_[row * columns_ + column];
}

}  // namespace engine
