#include "engine/render/Coverage.h"

namespace engine {
namespace {

/// Filtering bleeds a picture this far past its last visible texel.
constexpr float kBleed = 2;

int cellsFor(float length) {
    return static_cast<int>(std::ceil(length / Coverage::kCell));
}

}  // namespace

Coverage::Coverage(int width, int height)
    : whole_(0, 0, width, height),
      columns_(cellsFor(width)),
      rows_(cellsFor(height)),
      cells_(columns_ * rows_) {}

void Coverage::add(const Rect& area) {
    const Vec2 low{std::floor(area.minX() - kBleed), std::floor(area.minY() - kBleed)};
    const Vec2 high{std::ceil(area.maxX() + kBleed), std::ceil(area.maxY() + kBleed)};
    const Rect grown = Rect::between(low, high).intersection(whole_);
    if (grown.isEmpty()) return;

    bounds_ = bounds_.isEmpty()
                  ? grown
                  : bounds_.including(grown.origin).including({grown.maxX(), grown.maxY()});
    for (int row = static_cast<int>(grown.minY()) / kCell; row < cellsFor(grown.maxY()); ++row) {
        const auto first = cells_.begin() + row * columns_;
        std::fill(first + static_cast<int>(grown.minX()) / kCell, first + cellsFor(grown.maxX()),
                  true);
    }
    patches_.clear();
}

void Coverage::addVisiblePixels(std::span<const Rgba> rows, int top) {
    const int width = static_cast<int>(whole_.size.width);
    const int height = static_cast<int>(rows.size()) / width;
    for (int left = 0; left < width; left += kCell) {
        const int right = std::min(left + kCell, width);
        int minX = right, maxX = left, minY = height, maxY = 0;
        for (int y = 0; y < height; ++y) {
            const Rgba* row = &rows[y * width];
            int first = left, end = right;
            while (first < end && row[first].a == 0) ++first;
            while (first < end && row[end - 1].a == 0) --end;
            if (first == end) continue;
            minX = std::min(minX, first);
            maxX = std::max(maxX, end);
            minY = std::min(minY, y);
            maxY = y + 1;
        }
        if (minX < maxX) add(Rect(minX, top + minY, maxX - minX, maxY - minY));
    }
}

void Coverage::clear() {
    cells_.assign(cells_.size(), false);
    bounds_ = {};
    patches_.clear();
}

void Coverage::copyMoved(const Coverage& other, int cellsRight, int cellsUp) {
    clear();
    for (int row = 0; row < other.rows_; ++row) {
        const int to = row + cellsUp;
        for (int column = 0; column < other.columns_; ++column) {
            const int across = column + cellsRight;
            if (to < 0 || to >= rows_ || across < 0 || across >= columns_) continue;
            cells_[to * columns_ + across] = other.cells_[row * other.columns_ + column];
        }
    }
    const Vec2 shift{static_cast<float>(cellsRight * kCell), static_cast<float>(cellsUp * kCell)};
    if (!other.bounds_.isEmpty()) {
        bounds_ = Rect(other.bounds_.origin + shift, other.bounds_.size).intersection(whole_);
    }
}

const std::vector<Rect>& Coverage::getPatches() const {
    if (patches_.empty() && !bounds_.isEmpty()) findPatches();
    return patches_;
}

void Coverage::findPatches() const {
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const int first = column;
            while (column < columns_ && cells_[row * columns_ + column]) ++column;
            if (column == first) continue;

            const Rect run = Rect(first * kCell, row * kCell, (column - first) * kCell, kCell)
                                 .intersection(bounds_);
            const auto above = std::ranges::find_if(patches_, [&](const Rect& patch) {
                return patch.maxY() == run.minY() && patch.minX() == run.minX() &&
                       patch.maxX() == run.maxX();
            });
            if (above == patches_.end()) {
                patches_.push_back(run);
            } else {
                above->size.height += run.size.height;
            }
        }
    }
}

}  // namespace engine
