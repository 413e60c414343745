/*
 * Trims pictures to what shows and lays them out on one page in rows. `add` stores each region
 * with its origin; `pack` then sorts the regions, picks a width, places them and copies their
 * pixels. Until `pack` has run, `rect` is all zero, and since packing reorders the regions, an
 * index taken before it may name another region afterwards.
 */
#include "assetgen/picture/Atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace assetgen {
namespace {

/// Clear pixels between regions, so that filtering never picks up a neighbour.
constexpr int kGap = 2;

}  // namespace

void Atlas::add(const std::string& name, const Image& picture) {
    const PixelRect bounds = picture.visibleBounds();
    if (bounds.width == 0) throw std::runtime_error("the layer \"" + name + "\" shows nothing");
    // A clear pixel all round keeps the edges smooth when a region is turned.
    Image padded(bounds.width + 2, bounds.height + 2);
    padded.paste(picture.cropped(bounds), 1, 1);
    // The source counts the clear border, so a picture that shows from its very corner starts at
    // -1, -1.
    regions_.push_back({.name = name,
                        .source = {bounds.x - 1, bounds.y - 1, padded.width, padded.height},
                        .pixels = std::move(padded)});
}

Image Atlas::pack() {
    std::ranges::stable_sort(regions_, std::greater{},
                             [](const Region& region) { return region.source.height; });
    double area = 0;
    int width = 0;
    for (const Region& region : regions_) {
        area += (region.source.width + kGap) * (region.source.height + kGap);
        width = std::max(width, region.source.width + 2 * kGap);
    }
    constexpr double kSlack = 1.25;
    // An area of 10000 has a root of 100 and gives a width of 125, unless the widest region needs
    // more.
    width = std::max(width, static_cast<int>(std::sqrt(area) * kSlack));

    // Shelves, the tallest first.
    int x = kGap, shelf = kGap, height = kGap;
    for (Region& region : regions_) {
        if (x + region.source.width + kGap > width) {
            x = kGap;
            shelf = height;
        }
        // Heights only fall from here on, so the first region on a shelf is its tallest and none
        // overlaps the next shelf.
        region.rect = {x, shelf, region.source.width, region.source.height};
        x += region.rect.width + kGap;
        height = std::max(height, shelf + region.rect.height + kGap);
    }

    Image page(width, height);
    for (const Region& region : regions_) {
        page.paste(region.pixels, region.rect.x, region.rect.y);
    }
    return page;
}

}  // namespace assetgen
