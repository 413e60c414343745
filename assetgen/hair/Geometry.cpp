/*
 * Gives the hair painters dense curves, smooth noise and repeatable random numbers. `spline` turns
 * a few guide points into a fine curve, and `evenlySpaced` can then walk that curve in equal
 * steps. `noise` and `Dice` both draw on `scramble`, so equal inputs give equal numbers.
 */
#include "assetgen/hair/Geometry.h"

namespace assetgen::hair {
namespace {

constexpr int kStepsPerSpan = 20;
constexpr float kArcStep = 3;

/// Scrambles a number into one from 0 to 1.
float scramble(std::uint32_t value) {
    value = (value ^ (value >> 16)) * 0x7feb352du;
    value = (value ^ (value >> 15)) * 0x846ca68bu;
    // Only 24 bits are kept, as many as a float holds exactly, so the result stays below 1.
    return static_cast<float>((value ^ (value >> 16)) >> 8) / (1 << 24);
}

}  // namespace

Curve spline(const Curve& through) {
    Curve curve;
    const std::size_t last = through.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const Point b = through[i], c = through[i + 1];
        // The ends lack a neighbour, so one is made by carrying the span straight on; two points
        // thus give a straight line. The curve must hold at least one point, or `last` wraps
        // round.
        const Point a = i > 0 ? through[i - 1] : b * 2 - c;
        const Point d = i + 1 < last ? through[i + 2] : c * 2 - b;
        for (int step = 0; step < kStepsPerSpan; ++step) {
            const float t = static_cast<float>(step) / kStepsPerSpan;
            const Point cubic = ((b - c) * 3 + d - a) * t + (a * 2 - b * 5 + c * 4 - d);
            curve.push_back(b + (cubic * t + (c - a)) * (t / 2));
        }
    }
    curve.push_back(through.back());
    return curve;
}

Curve evenlySpaced(const Curve& curve, float step) {
    Curve even{curve.front()};
    // The way to the next point, counted from the start of the span. With a step of 3 and spans of
    // 4 and 5 it is 3, then 6 - 4 = 2, so points lie 3, 6 and 9 along.
    float ahead = step;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const float span = (curve[i] - curve[i - 1]).length();
        for (; ahead <= span; ahead += step) {
            even.push_back(blend(curve[i - 1], curve[i], ahead / span));
        }
        ahead -= span;
    }
    return even;
}

Point tangent(const Curve& curve, std::size_t index) {
    return (curve[std::min(index + 1, curve.size() - 1)] - curve[index > 0 ? index - 1 : 0]).unit();
}

Curve arc(Point centre, Point radii, float from, float to) {
    const int steps = 4 + static_cast<int>(std::abs(to - from) * radii.x / kArcStep);
    Curve curve;
    for (int i = 0; i <= steps; ++i) {
        const Point way = heading(blend(from, to, static_cast<float>(i) / steps));
        curve.push_back(centre + Point{way.x * radii.x, way.y * radii.y});
    }
    return curve;
}

Curve mirrored(Curve curve) {
    for (Point& point : curve) {
        point.x = kSheetWidth - point.x;
    }
    return curve;
}

float noise(float x, float y) {
    const float left = std::floor(x), top = std::floor(y);
    const auto corner = [&](int right, int down) {
        return scramble(static_cast<std::uint32_t>(static_cast<int>(left) + right) * 0x9e3779b1u +
                        static_cast<std::uint32_t>(static_cast<int>(top) + down) * 0x85ebca77u);
    };
    const float across = ease(0, 1, x - left);
    return 2 * blend(blend(corner(0, 0), corner(1, 0), across),
                     blend(corner(0, 1), corner(1, 1), across), ease(0, 1, y - top)) -
           1;
}

float Dice::between(float low, float high) {
    // Each call moves the state on, so one call more or less changes all the numbers after it.
    return blend(low, high, scramble(state_ += 0x9e3779b9u));
}

}  // namespace assetgen::hair
