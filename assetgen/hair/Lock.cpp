/*
 * Builds locks from curves and reshapes them knot by knot. The functions that change a lock work
 * in place and mostly multiply or add, so they can follow one another; `addCurl` should come
 * before `taper`, which works back from the last knot.
 */
#include "assetgen/hair/Lock.h"

namespace assetgen::hair {
namespace {

constexpr Point kCrown{kMiddle, 120};
constexpr float kCurlStep = 3;

}  // namespace

Lock lockAlong(const Curve& curve, float radius) {
    Lock lock;
    for (const Point point : curve) {
        lock.push_back({point, radius});
    }
    return lock;
}

Lock leafAlong(const Curve& curve, float radius) {
    Lock lock = lockAlong(curve, radius);
    for (std::size_t i = 0; i < lock.size(); ++i) {
        const float t = static_cast<float>(i) / (lock.size() - 1);
        // 0 at both ends and 1 halfway, so the radius vanishes at the tips and the tone runs from
        // 0.22 darker there to 0.04 lighter in the middle.
        const float swell = 4 * t * (1 - t);
        lock[i].radius *= std::pow(swell, 0.7f);
        lock[i].tone += 0.26f * swell - 0.22f;
        lock[i].shine = 0.85f * bell(t, 0.45f, 0.13f);
    }
    return lock;
}

Curve spineOf(const Lock& lock) {
    Curve curve;
    for (const Knot& knot : lock) {
        curve.push_back(knot.at);
    }
    return curve;
}

void taper(Lock& lock, float length) {
    float fromTip = 0;
    for (std::size_t i = lock.size() - 1; i > 0 && fromTip < length; --i) {
        const float t = 1 - fromTip / length;
        // The last knot shrinks to nothing; halfway up the taper, t is 0.5 and three quarters of
        // the radius is left.
        lock[i].radius *= 1 - t * t;
        fromTip += (lock[i].at - lock[i - 1].at).length();
    }
}

void fadeIn(Lock& lock, float length) {
    float fromRoot = 0;
    for (std::size_t i = 0; i + 1 < lock.size() && fromRoot < length; ++i) {
        lock[i].opacity = ease(0, length, fromRoot);
        fromRoot += (lock[i + 1].at - lock[i].at).length();
    }
}

void addCurl(Lock& lock, float length, float turn) {
    const Knot start = lock.back();
    // The curl sets out in the lock's last direction, so the lock needs at least two knots.
    const float angle = (start.at - lock[lock.size() - 2].at).angle();
    const int steps = static_cast<int>(length / kCurlStep);
    Knot knot = start;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const Point way = heading(angle + turn * t * (0.45f + 0.55f * t));
        knot.at = knot.at + way * kCurlStep;
        knot.shine = blend(start.shine, 0.7f * ease(0.8f, 1, std::abs(way.x)), ease(0, 0.3f, t));
        lock.push_back(knot);
    }
}

void lightCrown(Lock& lock) {
    for (Knot& knot : lock) {
        const Point offset = knot.at - kCrown;
        // Sideways distance counts for less, so the ring is an ellipse: 80 points below the crown,
        // but 80 / 0.56 = 143 to either side.
        const float distance = std::hypot(offset.x * 0.56f, offset.y);
        knot.shine += bell(distance, 80, 11);
        knot.tone +=
            0.07f * bell(distance, 80, 45) - 0.2f * bell(offset.x, 0, 26) * ease(62, 36, offset.y);
    }
}

}  // namespace assetgen::hair
