#pragma once

#include <vector>

#include "assetgen/hair/Geometry.h"

namespace assetgen::hair {

/// The tone that shows a hair colour as it is; 0 is its deepest shade and 1 its brightest gloss.
constexpr float kMainTone = 0.55f;

/// A point on the middle line of a lock.
struct Knot {
    Point at;
    float radius = 0;
    float tone = kMainTone;
    /// How much gloss lies across the lock here, from 0 to 1.
    float shine = 0;
    float opacity = 1;
};

/// What is the same along a whole lock.
struct Finish {
    /// Added to the tone of every knot.
    float tone = 0;
    /// Multiplies the shine of every knot.
    float gloss = 1;
    /// How dark a shadow it casts on the hair beneath, from 0 to 1.
    float shadow = 0.3f;
    /// Its place among its neighbours, from 0 to 1, for colours that change from lock to lock.
    float lane = 0;
    /// Whether the highlight brush colours it.
    bool highlighted = false;
    /// Whether the highlight brush colours only some of its strands, fading out before its sides:
    /// for the short locks of plaits and buns, which would otherwise light up whole.
    bool streaked = false;

    /// The same, for hair that lies deeper in the shade.
    Finish shaded(float amount) const {
        return {tone - amount, gloss * std::max(0.0f, 1 - 4 * amount), shadow, lane, highlighted,
                streaked};
    }
};

/// A ribbon of hair from root to tip: the one shape that all hair is made of.
using Lock = std::vector<Knot>;

/// A lock of one width along a curve.
Lock lockAlong(const Curve& curve, float radius);

/// A lock that is pointed at both ends, and plump and glossy between them.
Lock leafAlong(const Curve& curve, float radius);

Curve spineOf(const Lock& lock);

/// Narrows the last `length` points of a lock to a tip.
void taper(Lock& lock, float length);

/// Lets a lock grow out of the hair beneath it over its first `length` points.
void fadeIn(Lock& lock, float length);

/// Lengthens a lock by a curl that tightens until it has turned by an angle, clockwise.
void addCurl(Lock& lock, float length, float turn);

/// Darkens a lock towards the parting and lays the ring of light around the crown on it.
void lightCrown(Lock& lock);

}  // namespace assetgen::hair
