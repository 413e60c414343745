#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assetgen::hair {

/// Hair is drawn where it stands on the model: in the design area, y down.
constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 960;
constexpr float kMiddle = kSheetWidth / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;

/// A place on the sheet, or a step across it.
struct Point {
    float x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(float factor) const { return {x * factor, y * factor}; }
    float dot(Point other) const { return x * other.x + y * other.y; }
    float length() const { return std::sqrt(dot(*this)); }
    float angle() const { return std::atan2(y, x); }
    Point unit() const { return *this * (1 / std::max(length(), 1e-6f)); }
    /// A quarter turn: down becomes left.
    Point normal() const { return {-y, x}; }
};

using Curve = std::vector<Point>;

inline Point heading(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

template <typename T>
T blend(T from, T to, float amount) {
    return from + (to - from) * amount;
}

/// Rises smoothly from 0 at `from` to 1 at `to`, which may lie either way round.
inline float ease(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// 1 at the centre, falling away over about `width` on either side.
inline float bell(float value, float centre, float width) {
    const float t = (value - centre) / width;
    return std::exp(-t * t);
}

/// A smooth curve through the points, with the same number of steps between each two.
Curve spline(const Curve& through);

/// The same line with its points `step` apart.
Curve evenlySpaced(const Curve& curve, float step);

/// The direction of the curve at one of its points.
Point tangent(const Curve& curve, std::size_t index);

/// Part of an ellipse, between two angles that grow clockwise.
Curve arc(Point centre, Point radii, float from, float to);

Curve mirrored(Curve curve);

/// Smooth noise from -1 to 1, with about one bump to a unit.
float noise(float x, float y);

/// Random numbers that are the same with every compiler.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 7919u) {}

    float between(float low, float high);
    float around(float spread) { return between(-spread, spread); }

private:
    std::uint32_t state_;
};

}  // namespace assetgen::hair
