/*
 * Splits a picture into patches by a flood fill in the constructor, which writes the patch number
 * of each visible texel into a label map. The queries then read that map through `labelAt`:
 * `touchedBy` samples it in a circle, and `getMask` turns one patch into a texture when first
 * asked. Labels count from 1 with 0 for clear, while patch indices count from 0, hence the steps
 * of one between them.
 */
#include "framework/painting/PicturePatches.h"

#include <algorithm>
#include <limits>
#include <map>

using namespace engine;

std::shared_ptr<const PicturePatches> PicturePatches::of(const std::string& picture) {
    // Weak pointers, so the patches are freed when their last user lets go, and a later request
    // reads the picture again. A failed load leaves the entry empty and is retried next time.
    static std::map<std::string, std::weak_ptr<const PicturePatches>> shared;
    std::weak_ptr<const PicturePatches>& known = shared[picture];
    if (auto patches = known.lock()) return patches;
    const Ref<Image> image = Image::load(picture);
    if (!image) return nullptr;
    auto patches = std::make_shared<const PicturePatches>(*image);
    known = patches;
    return patches;
}

PicturePatches::PicturePatches(const Image& picture)
    : width_(picture.getWidth()),
      height_(picture.getHeight()),
      labels_(static_cast<std::size_t>(width_) * height_, 0) {
    const std::span<const Rgba> pixels = picture.getPixels();
    std::vector<int> pending;
    // Rows are kept top row first, as in the picture, and the areas are given from the bottom.
    for (int start = 0; start < std::ssize(labels_); ++start) {
        if (labels_[start] != 0 || pixels[start].a == 0) continue;
        // Specks beyond so many stay clear.
        if (getCount() == std::numeric_limits<std::uint16_t>::max()) break;
        const auto label = static_cast<std::uint16_t>(getCount() + 1);
        // Starts as an inside-out box that the first texel sets right. Right and bottom are
        // exclusive: a lone texel in column 3 gives left 3, right 4 and width 1.
        int left = width_, right = 0, top = height_, bottom = 0;
        labels_[start] = label;
        pending.push_back(start);
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            const int column = at % width_, row = at / width_;
            left = std::min(left, column);
            right = std::max(right, column + 1);
            top = std::min(top, row);
            bottom = std::max(bottom, row + 1);
            // Looks at the neighbours on all sides, cut off at the picture's edges. Diagonal ones
            // count, so texels that meet only at a corner are one patch.
            for (int y = std::max(row - 1, 0); y <= std::min(row + 1, height_ - 1); ++y) {
                for (int x = std::max(column - 1, 0); x <= std::min(column + 1, width_ - 1); ++x) {
                    const int next = y * width_ + x;
                    if (labels_[next] != 0 || pixels[next].a == 0) continue;
                    // Labelled when queued, not when taken out, so no texel is queued twice.
                    labels_[next] = label;
                    pending.push_back(next);
                }
            }
        }
        // Turns rows from the top into a y from the bottom: in a picture 10 high, rows 2 to 4 have
        // bottom 5, which gives y 5 and height 3.
        areas_.emplace_back(static_cast<float>(left), static_cast<float>(height_ - bottom),
                            static_cast<float>(right - left), static_cast<float>(bottom - top));
    }
    masks_.resize(areas_.size());
}

int PicturePatches::labelAt(int column, int rowFromBottom) const {
    // Outside the picture counts as clear, so a circle may hang over the edge.
    if (column < 0 || column >= width_ || rowFromBottom < 0 || rowFromBottom >= height_) return 0;
    return labels_[static_cast<std::size_t>(height_ - 1 - rowFromBottom) * width_ + column];
}

std::vector<int> PicturePatches::touchedBy(Vec2 centre, float radius) const {
    std::vector<int> touched;
    const int reach = static_cast<int>(std::ceil(radius));
    const int x0 = static_cast<int>(std::floor(centre.x)),
              y0 = static_cast<int>(std::floor(centre.y));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // Distances run between whole texels, from the one that holds the centre. With radius
            // 1.5 the offset (1, 1) is in, as 2 is not above 2.25, and (2, 0) is out.
            if (static_cast<float>(dx * dx + dy * dy) > radius * radius) continue;
            const int label = labelAt(x0 + dx, y0 + dy);
            if (label != 0 && std::ranges::find(touched, label - 1) == touched.end()) {
                touched.push_back(label - 1);
            }
        }
    }
    return touched;
}

Texture* PicturePatches::getMask(int patch) const {
    Ref<Texture>& mask = masks_[patch];
    if (mask) return mask;
    const Rect& area = areas_[patch];
    const int left = static_cast<int>(area.minX()), bottom = static_cast<int>(area.minY());
    const int width = static_cast<int>(area.size.width),
              height = static_cast<int>(area.size.height);
    Image picture(width, height);
    const std::span<Rgba> pixels = picture.getPixels();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The mask's rows run from the top, so row 0 asks for the box's highest row. Texels of
            // other patches that reach into the box have another label and stay clear.
            if (labelAt(left + column, bottom + height - 1 - row) == patch + 1) {
                pixels[static_cast<std::size_t>(row) * width + column] = Rgba{255, 255, 255, 255};
            }
        }
    }
    mask = make<Texture>(picture);
    return mask;
}
