#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace engine {

constexpr float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}
constexpr float toDegrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

/// A point or a displacement, in points; y grows upward.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    float length() const { return std::hypot(x, y); }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// Exact at both ends, so that an animation comes to rest precisely on its target.
constexpr Vec2 lerp(Vec2 from, Vec2 to, float share) {
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

/// A width and a height.
struct Size {
    float width = 0;
    float height = 0;

    /// The point at these fractions of the width and the height.
    constexpr Vec2 at(Vec2 fractions) const { return {width * fractions.x, height * fractions.y}; }
    constexpr Vec2 centre() const { return {width / 2, height / 2}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
};

/// An upright rectangle, given by its corner with the least x and y.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size{width, height} {}
    static constexpr Rect between(Vec2 low, Vec2 high) {
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 centre() const { return origin + size.centre(); }
    constexpr bool isEmpty() const { return !(size.width > 0 && size.height > 0); }

    /// The edges count as inside.
    constexpr bool contains(Vec2 point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    /// Rectangles that only touch count as intersecting.
    constexpr bool intersects(const Rect& other) const {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() &&
               other.minY() <= maxY();
    }
    /// What both cover; empty when they are apart.
    constexpr Rect intersection(const Rect& other) const {
        const Vec2 low{std::max(minX(), other.minX()), std::max(minY(), other.minY())};
        const Vec2 high{std::min(maxX(), other.maxX()), std::min(maxY(), other.maxY())};
        return between(low, {std::max(low.x, high.x), std::max(low.y, high.y)});
    }
    /// The least rectangle that holds this one and the point.
    constexpr Rect including(Vec2 point) const {
        return between({std::min(minX(), point.x), std::min(minY(), point.y)},
                       {std::max(maxX(), point.x), std::max(maxY(), point.y)});
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Its area, or nought when it is empty.
constexpr double areaOf(const Rect& rect) {
    return rect.isEmpty() ? 0 : static_cast<double>(rect.size.width) * rect.size.height;
}

/// The least rectangle that holds both.
constexpr Rect unionOf(const Rect& first, const Rect& second) {
    return Rect::between(
        {std::min(first.minX(), second.minX()), std::min(first.minY(), second.minY())},
        {std::max(first.maxX(), second.maxX()), std::max(first.maxY(), second.maxY())});
}

/// The least rectangle of whole units that holds the rectangle.
inline Rect roundedOut(const Rect& rect) {
    return Rect::between({std::floor(rect.minX()), std::floor(rect.minY())},
                         {std::ceil(rect.maxX()), std::ceil(rect.maxY())});
}

/// Each edge moved to the nearest whole unit, then `more` outward.
inline Rect roundedToNearest(const Rect& rect, float more = 0) {
    return Rect::between(
        {std::floor(rect.minX() + 0.5f) - more, std::floor(rect.minY() + 0.5f) - more},
        {std::floor(rect.maxX() + 0.5f) + more, std::floor(rect.maxY() + 0.5f) + more});
}

/// Appends the parts of `from` outside `hole`, at most four rectangles that don't overlap: whole
/// bands below and above the hole, then what is left beside it. All of `from` when they are apart.
template <class Rects>
void subtract(const Rect& from, const Rect& hole, Rects& into) {
    const Rect common = from.intersection(hole);
    if (common.isEmpty()) {
        into.push_back(from);
        return;
    }
    if (common.minY() > from.minY()) {
        into.push_back(Rect::between(from.origin, {from.maxX(), common.minY()}));
    }
    if (common.maxY() < from.maxY()) {
        into.push_back(Rect::between({from.minX(), common.maxY()}, {from.maxX(), from.maxY()}));
    }
    if (common.minX() > from.minX()) {
        into.push_back(Rect::between({from.minX(), common.minY()}, {common.minX(), common.maxY()}));
    }
    if (common.maxX() < from.maxX()) {
        into.push_back(Rect::between({common.maxX(), common.minY()}, {from.maxX(), common.maxY()}));
    }
}

/// Rectangles that don't overlap and hold all of the convex quadrilaterals, each given by its four
/// corners in order round it: bands of rows no higher than `bandHeight`, at most `mostBands` of
/// them, across the box round them all, and in each band a rectangle for each span that the
/// quadrilaterals reach there, joined where they meet, or one across all past `mostSpans`, widened
/// by `margin` on each side. Turned, a quadrilateral fills only part of its box.
template <class Quads>
std::vector<Rect> bandsAcross(const Quads& quads, float bandHeight, int mostBands, int mostSpans,
                              float margin) {
    if (std::ranges::empty(quads)) return {};
    Rect box{(*std::ranges::begin(quads))[0], {}};
    for (const auto& corners : quads) {
        for (const Vec2& corner : corners) box = box.including(corner);
    }
    if (box.size.height <= 0) return {};
    const int bands =
        std::clamp(static_cast<int>(std::ceil(box.size.height / bandHeight)), 1, mostBands);
    const float height = box.size.height / static_cast<float>(bands);
    std::vector<Rect> areas;
    // Two bands share an edge to the bit, so that a pixel whose centre lies on it belongs to one
    // of them: each band starts where the top of the one below, as its rectangles hold it, ends.
    // A rounding apart, a row between them had been left out of both.
    float bottom = box.minY();
    for (int band = 0; band < bands; ++band) {
        const float top =
            band + 1 == bands ? box.maxY() : box.minY() + height * static_cast<float>(band + 1);
        // Each quadrilateral's span in the band: that of its corners in the band and of where its
        // sides cross the band's edges.
        std::vector<std::pair<float, float>> spans;
        for (const auto& corners : quads) {
            std::pair span{std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
            const auto take = [&](float x) {
                span = {std::min(span.first, x), std::max(span.second, x)};
            };
            for (std::size_t side = 0; side < 4; ++side) {
                const Vec2 one = corners[side];
                const Vec2 other = corners[(side + 1) % 4];
                if (one.y >= bottom && one.y <= top) take(one.x);
                for (const float edge : {bottom, top}) {
                    if (one.y == other.y || (edge - one.y) * (edge - other.y) > 0) continue;
                    take(one.x + (other.x - one.x) * (edge - one.y) / (other.y - one.y));
                }
            }
            if (span.first <= span.second) spans.push_back(span);
        }
        std::ranges::sort(spans);
        std::vector<std::pair<float, float>> joined;
        for (const auto& span : spans) {
            if (!joined.empty() && span.first <= joined.back().second + 2 * margin) {
                joined.back().second = std::max(joined.back().second, span.second);
            } else {
                joined.push_back(span);
            }
        }
        if (joined.size() > static_cast<std::size_t>(mostSpans)) {
            joined = {{joined.front().first, std::ranges::max(joined, {}, [](const auto& span) {
                                                 return span.second;
                                             }).second}};
        }
        // The first band and the last take in the margin beyond the box too.
        const float low = band == 0 ? bottom - margin : bottom;
        const float high = band + 1 == bands ? top + margin : top;
        for (const auto& [from, to] : joined) {
            areas.push_back(Rect::between({from - margin, low}, {to + margin, high}));
        }
        bottom = Rect::between({0, low}, {0, high}).maxY();
    }
    return areas;
}

inline constexpr Vec2 kAnchorCentre{0.5f, 0.5f};

}  // namespace engine
