#include "engine/render/Visibility.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// What float arithmetic may have left of a quad's being upright, in pixels and in texels.
constexpr float kSlack = 1e-3f;
/// A pixel's centre this far inside an edge is surely rasterised, whichever way the edge rounds.
constexpr float kCentreMargin = 1.0f / 32;
/// A level of detail this near the next one may be taken for it.
constexpr float kLevelSlack = 0.25f;

bool isNought(float value, float scale = 1) {
    return std::abs(value) <= kSlack * scale;
}

bool isNear(Vec2 one, Vec2 other) {
    return isNought(one.x - other.x) && isNought(one.y - other.y);
}

/// The pixels whose centres lie inside the box.
Rect pixelsWithCentresIn(const Rect& box) {
    const float left = std::ceil(box.minX() - 0.5f + kCentreMargin);
    const float right = std::floor(box.maxX() - 0.5f - kCentreMargin) + 1;
    const float bottom = std::ceil(box.minY() - 0.5f + kCentreMargin);
    const float top = std::floor(box.maxY() - 0.5f - kCentreMargin) + 1;
    if (right <= left || top <= bottom) return {};
    return Rect::between({left, bottom}, {right, top});
}

/// The texels whose every sample, with all it reaches, lies in opaque cells: the patch less
/// `reach` on each side, but for the sides that opaque cells go on past.
Rect samplesInOpaque(const Coverage& coverage, const Rect& patch, float reach) {
    constexpr int kCell = Coverage::kCell;
    const int firstColumn = static_cast<int>(patch.minX()) / kCell;
    const int endColumn = static_cast<int>(std::ceil(patch.maxX() / kCell));
    const int firstRow = static_cast<int>(patch.minY()) / kCell;
    const int endRow = static_cast<int>(std::ceil(patch.maxY() / kCell));
    const bool reachesOneCell = reach <= kCell;
    const auto isOpaqueColumn = [&](int column) {
        for (int row = firstRow; row < endRow; ++row) {
            if (!coverage.isOpaqueCell(column, row)) return false;
        }
        return reachesOneCell;
    };
    const auto isOpaqueRow = [&](int row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            if (!coverage.isOpaqueCell(column, row)) return false;
        }
        return reachesOneCell;
    };
    const bool lowX = isOpaqueColumn(firstColumn - 1);
    const bool highX = isOpaqueColumn(endColumn);
    bool lowY = isOpaqueRow(firstRow - 1);
    bool highY = isOpaqueRow(endRow);
    // Where two open sides meet, a sample reaches the cell across the corner too.
    lowY = lowY && !(lowX && !coverage.isOpaqueCell(firstColumn - 1, firstRow - 1)) &&
           !(highX && !coverage.isOpaqueCell(endColumn, firstRow - 1));
    highY = highY && !(lowX && !coverage.isOpaqueCell(firstColumn - 1, endRow)) &&
            !(highX && !coverage.isOpaqueCell(endColumn, endRow));

    const Vec2 low{patch.minX() + (lowX ? 0 : reach), patch.minY() + (lowY ? 0 : reach)};
    const Vec2 high{patch.maxX() - (highX ? 0 : reach), patch.maxY() - (highY ? 0 : reach)};
    if (high.x <= low.x || high.y <= low.y) return {};
    return Rect::between(low, high);
}

/// How far from its own texture coordinates a pixel's colour may be drawn, in texels of the
/// largest picture, or 0 where the levels it samples are coarser than a cell.
float samplingReach(const Transform& pixelsToTexels, bool mipmapped) {
    const float texelsPerPixel =
        std::max(pixelsToTexels.xAxis.length(), pixelsToTexels.yAxis.length());
    const float detail = std::log2(texelsPerPixel) + kLevelSlack;
    // A minified, mipmapped texture blends a level and the next coarser one; filtering takes in
    // the texels on either side of a sample there.
    const int level = mipmapped && detail > 0 ? static_cast<int>(std::floor(detail)) + 1 : 0;
    const float levelTexel = std::ldexp(1.0f, level);
    // A texel of a coarser level averages a square of texels of the largest, which lies in one
    // cell as long as it is no larger.
    if (levelTexel > Coverage::kCell) return 0;
    return 1.5f * levelTexel + 1.0f / 16;
}

}  // namespace

std::vector<Rect> opaquePixels(std::span<const Vertex, 4> corners, const Coverage* coverage,
                               bool mipmapped, bool replaces) {
    const Vec2 origin = corners[0].position;
    const Vec2 along = corners[1].position - origin;
    const Vec2 up = corners[3].position - origin;
    const bool upright =
        (isNought(along.y) && isNought(up.x)) || (isNought(along.x) && isNought(up.y));
    if (!upright || !isNear(corners[2].position, corners[1].position + up)) return {};
    Rect box{origin, {}};
    for (const Vertex& corner : corners) box = box.including(corner.position);
    const Rect inside = pixelsWithCentresIn(box);
    if (inside.isEmpty()) return {};
    if (!coverage || replaces) return {inside};

    const Vec2 texels{static_cast<float>(coverage->getWidth()),
                      static_cast<float>(coverage->getHeight())};
    const auto texelAt = [&](int corner) {
        return Vec2{corners[corner].texCoord.x * texels.x, corners[corner].texCoord.y * texels.y};
    };
    const Vec2 texelOrigin = texelAt(0);
    const Vec2 texelAlong = texelAt(1) - texelOrigin;
    const Vec2 texelUp = texelAt(3) - texelOrigin;
    if (!isNear(texelAt(2), texelAt(1) + texelUp)) return {};
    const Transform pixelsToTexels =
        Transform{texelAlong, texelUp, texelOrigin} * Transform{along, up, origin}.inverse();
    const Transform& map = pixelsToTexels;
    const float scale = std::max(map.xAxis.length(), map.yAxis.length());
    const bool straight = (isNought(map.xAxis.y, scale) && isNought(map.yAxis.x, scale)) ||
                          (isNought(map.xAxis.x, scale) && isNought(map.yAxis.y, scale));
    if (!straight || isNought(map.xAxis.length()) || isNought(map.yAxis.length())) return {};
    const float reach = samplingReach(pixelsToTexels, mipmapped);
    if (reach == 0) return {};

    const Transform texelsToPixels = pixelsToTexels.inverse();
    const Rect sampled = pixelsToTexels.apply(box);
    std::vector<Rect> hidden;
    for (const Rect& patch : coverage->getOpaquePatches()) {
        if (!patch.intersects(sampled)) continue;
        const Rect safe = samplesInOpaque(*coverage, patch, reach);
        if (safe.isEmpty()) continue;
        const Rect pixels = pixelsWithCentresIn(texelsToPixels.apply(safe)).intersection(inside);
        if (!pixels.isEmpty()) hidden.push_back(pixels);
    }
    return hidden;
}

std::vector<Rect> hiddenBy(const Material& material, std::span<const Vertex> triangles,
                           const Transform& toPixels) {
    const bool replaces = material.blend == kBlendReplace;
    if (material.program || material.secondTexture) return {};
    if (!replaces && material.blend != kBlendPremultiplied) return {};
    const Texture* texture = material.texture;
    const Coverage* coverage = texture ? &texture->getCoverage() : nullptr;
    if (coverage && !replaces && coverage->getOpaquePatches().empty()) return {};

    const auto isSame = [](const Vertex& one, const Vertex& other) {
        return one.position == other.position && one.texCoord == other.texCoord &&
               one.color == other.color;
    };
    std::vector<Rect> hidden;
    for (std::size_t first = 0; first + 6 <= triangles.size();) {
        const auto six = triangles.subspan(first, 6);
        // Two triangles that share a diagonal, as a quad is drawn.
        if (!isSame(six[3], six[0]) || !isSame(six[4], six[2])) {
            first += 3;
            continue;
        }
        first += 6;
        Quad quad{six[0], six[1], six[2], six[5]};
        if (!replaces && std::ranges::any_of(quad, [](const Vertex& corner) {
                return corner.color.a != kOpaque;
            })) {
            continue;
        }
        for (Vertex& corner : quad) corner.position = toPixels.apply(corner.position);
        const std::vector<Rect> area =
            opaquePixels(quad, coverage, texture && texture->isMipmapped(), replaces);
        hidden.insert(hidden.end(), area.begin(), area.end());
    }
    return hidden;
}

void Occlusion::add(const Rect& area) {
    if (area.isEmpty()) return;
    const auto holds = [](const Rect& outer, const Rect& inner) {
        return outer.intersection(inner) == inner;
    };
    if (std::ranges::any_of(rects_, [&](const Rect& rect) { return holds(rect, area); })) return;
    std::erase_if(rects_, [&](const Rect& rect) { return holds(area, rect); });
    // Two rectangles side by side along a whole edge are one.
    const auto partner = std::ranges::find_if(rects_, [&](const Rect& rect) {
        const bool besideX = rect.minY() == area.minY() && rect.maxY() == area.maxY() &&
                             (rect.maxX() == area.minX() || rect.minX() == area.maxX());
        const bool besideY = rect.minX() == area.minX() && rect.maxX() == area.maxX() &&
                             (rect.maxY() == area.minY() || rect.minY() == area.maxY());
        return besideX || besideY;
    });
    if (partner != rects_.end()) {
        const Rect merged = unionOf(*partner, area);
        rects_.erase(partner);
        add(merged);
        return;
    }
    // The largest first, so that they cut first, and the smallest go.
    const auto sizeOf = [](const Rect& rect) { return rect.size.width * rect.size.height; };
    rects_.insert(std::ranges::upper_bound(rects_, sizeOf(area), std::greater{}, sizeOf), area);
    if (rects_.size() > kMostRects) rects_.pop_back();
}

void Occlusion::cut(std::vector<Rect>& rects, float leastSavingPerPiece) const {
    if (rects.empty()) return;
    Rect bounds = rects.front();
    for (const Rect& rect : rects) bounds = unionOf(bounds, rect);
    const auto areaOfAll = [](const std::vector<Rect>& all) {
        double sum = 0;
        for (const Rect& rect : all) sum += areaOf(rect);
        return sum;
    };
    std::vector<Rect> pieces;
    for (const Rect& hole : rects_) {
        if (hole.intersection(bounds).isEmpty()) continue;
        pieces.clear();
        for (const Rect& rect : rects) subtract(rect, hole, pieces);
        // Past a point more pieces cost more to draw than what they leave out saves.
        const float morePieces =
            static_cast<float>(pieces.size()) - static_cast<float>(rects.size());
        if (pieces.size() <= kMostPieces &&
            areaOfAll(rects) - areaOfAll(pieces) >= morePieces * leastSavingPerPiece) {
            rects.swap(pieces);
        }
    }
}

}  // namespace engine
