/*
 * Builds ringlets, coils, plaits, tufts, swirls and buns from single locks painted onto a sheet.
 * Most shapes are written as small curves in units of their own radius, which `Axis` bends along a
 * line on the sheet. Since later locks cover earlier ones, the order of painting makes the weave:
 * shaded locks go down first to fill the gaps, and the visible ones follow from the back to the
 * front.
 */
#include "assetgen/hair/Twists.h"

namespace assetgen::hair {
namespace {

/// The height of one turn of a ringlet, in radii.
constexpr float kRingletPitch = 1.85f;

/// Places points by their distance along a curve and their offset to its left.
class Axis {
public:
    // Points one pixel apart let a distance along the curve serve as an index.
    explicit Axis(const Curve& curve) : points_(evenlySpaced(curve, 1)) {}

    float length() const { return static_cast<float>(points_.size() - 1); }

    Point at(float along, float aside) const {
        // Only the index is clamped, not the distance. Places before the start or past the end
        // therefore run straight on along the end's direction, which the plait's root, the
        // ringlet's lead and the bun rely on.
        const auto index = static_cast<std::size_t>(std::clamp(along, 0.0f, length()));
        const Point way = tangent(points_, index);
        return points_[index] + way * (along - index) + way.normal() * aside;
    }

    /// A smooth curve through places given as (aside, along) from `start`, in units of `scale`.
    Curve curve(float start, Point scale, const Curve& places) const {
        Curve through;
        for (const Point place : places) {
            through.push_back(at(start + place.y * scale.y, place.x * scale.x));
        }
        return evenlySpaced(spline(through), 2);
    }

private:
    Curve points_;
};

}  // namespace

void paintRinglet(Sheet& sheet, const Curve& axisCurve, float top, float radius,
                  const Finish& finish) {
    const Axis axis(axisCurve);
    struct Turn {
        float start;
        // The radius aside and the height along the axis, so that a place with y = 1 lies one full
        // turn further down.
        Point size;
    };
    // Counted up from the tip, which must end where the axis does.
    std::vector<Turn> turns;
    float start = axis.length() - radius * 0.9f;
    // Runs at least once, so even a short axis gets its tip. The radius must be above zero for
    // `start` to fall.
    do {
        // Turns shrink to 0.7 of the radius at the tip and are full from 7 radii above it. With a
        // radius of 10 on an axis of 200, the first size is 7 and its turn starts at 191 - 12.95 =
        // 178.05. The tip's last place, 1.62 turns on, then lies at about 199.
        const float size = radius * (0.7f + 0.3f * ease(radius, radius * 7, axis.length() - start));
        start -= size * kRingletPitch;
        turns.push_back({start, {size, size * kRingletPitch}});
    } while (start > 0 && axis.at(start, 0).y > top);

    // The far side of every turn goes down before any front, so that it shows only between them.
    for (const auto& [along, size] : turns) {
        // An exact comparison works here, as the value is a copy and no two turns share a start.
        const bool last = along == turns.front().start;
        const Curve inside{{0.66f, 0.5f}, {0.5f, 0.78f}, {0, 0.93f}, {-0.5f, 1.0f}, {-0.66f, 1.2f}};
        const Curve tip{
            {0.66f, 0.4f}, {0.5f, 0.85f}, {-0.2f, 1.1f}, {-0.3f, 1.45f}, {0.25f, 1.62f}};
        sheet.paint(leafAlong(axis.curve(along, size, last ? tip : inside), size.x * 0.44f),
                    finish.shaded(last ? 0.06f : 0.2f));
    }
    // From the tip upwards, so that each turn overlaps the one below it.
    for (const auto& [along, size] : turns) {
        const Curve front{
            {-0.76f, -0.3f}, {-0.62f, 0.04f}, {0, 0.27f}, {0.62f, 0.48f}, {0.76f, 0.84f}};
        Lock lock = leafAlong(axis.curve(along, size, front), size.x * 0.56f);
        if (along == turns.back().start) {
            // The top turn grows out of the smooth hair above it.
            const Curve lead{
                {-0.1f, -1.7f}, {-0.12f, -1.1f}, {-0.3f, -0.5f}, {-0.36f, -0.02f}, {0, 0.27f}};
            // The first half of the turn gives way to a lead that ends at the same middle place,
            // (0, 0.27). Radius and tone are taken from the cut, so that the join does not show.
            lock.erase(lock.begin(), lock.begin() + lock.size() / 2);
            Lock root = lockAlong(axis.curve(along, size, lead), lock.front().radius);
            for (std::size_t i = 0; i < root.size(); ++i) {
                const float t = static_cast<float>(i) / root.size();
                root[i].radius *= 0.55f + 0.45f * t;
                root[i].tone = lock.front().tone;
                root[i].shine = lock.front().shine * ease(0.72f, 1, t);
            }
            // The root's last knot is left out because the kept half begins there.
            lock.insert(lock.begin(), root.begin(), root.end() - 1);
            fadeIn(lock, size.y * 1.5f);
        }
        sheet.paint(lock, finish);
    }
}

void paintCoil(Sheet& sheet, Point centre, float radius, Finish finish, Dice& dice) {
    finish.shadow = 0.2f;
    // A stub one pixel long makes a near-round backing. It needs a second point, since
    // `Sheet::paint` ignores locks of fewer than two knots.
    sheet.paint(lockAlong({centre, centre + Point{0, 1}}, radius * 0.72f), finish.shaded(0.1f));

    constexpr int kSteps = 24;
    const float start = dice.around(0.9f) - kPi / 2;
    // One and a quarter rounds, with the dice choosing the direction.
    const float turn = std::copysign(2.5f * kPi, dice.around(1));
    Lock lock;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const Point way = heading(start + turn * (t - 0.25f));
        // The spiral closes in slowly at first: halfway along, the power of 1.5 gives 0.35 and a
        // distance of 0.64 radii. The two `ease` ranges reach past 0 and 1, so the ends are thin
        // but do not vanish.
        lock.push_back({centre + way * (radius * blend(0.88f, 0.2f, t * std::sqrt(t))),
                        radius * 0.33f * ease(-0.08f, 0.18f, t) * ease(1.08f, 0.55f, t),
                        kMainTone + 0.03f - 0.06f * way.y, 0.55f * ease(-0.65f, -1, way.y)});
    }

    finish.shadow = 0.1f;
    sheet.paint(lock, finish);
}

void paintPlait(Sheet& sheet, const Curve& axisCurve, float rootRadius, float tipRadius) {
    const Axis axis(axisCurve);
    const auto radiusAt = [&](float along) {
        return blend(rootRadius, tipRadius, along / axis.length());
    };
    // From the tie upwards: each crossing dives under the one that follows from the other side.
    std::vector<float> crossings;
    // Goes on past the axis's start by up to a root radius, so that the plait's top is filled.
    // Steps of 0.68 radii under crossings 1.9 radii long make about three overlap anywhere.
    for (float along = axis.length() - tipRadius * 1.5f; along > -rootRadius;) {
        crossings.push_back(along);
        along -= radiusAt(along) * 0.68f;
    }
    // Counts down with an unsigned index: the test comes before the decrement, so 0 is still
    // visited and an empty list is skipped.
    for (std::size_t i = crossings.size(); i-- > 0;) {
        const float radius = radiusAt(crossings[i]), side = i % 2 == 0 ? radius : -radius;
        sheet.paint(lockAlong(axis.curve(crossings[i], {side, radius}, {{0, 0.6f}, {0, 1.3f}}),
                              radius * 0.5f),
                    Finish{}.shaded(0.3f));
    }
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const float radius = radiusAt(crossings[i]), side = i % 2 == 0 ? radius : -radius;
        const Curve crossing =
            axis.curve(crossings[i], {side, radius},
                       {{0.72f, -0.35f}, {0.62f, 0.4f}, {0.2f, 1.05f}, {-0.3f, 1.55f}});
        // Lane and highlight repeat with every third crossing, as if three strands took turns.
        sheet.paint(leafAlong(crossing, radius * 0.47f),
                    {.lane = (i % 3) * 0.3f, .highlighted = i % 3 == 0, .streaked = true});
    }
}

void paintTuft(Sheet& sheet, const Curve& axisCurve, float radius, Dice& dice) {
    const Axis axis(axisCurve);
    int count = 0;
    // From the sides to the middle, so that the middle lock lies on top. It is also the longest,
    // as the outermost lose a quarter of the length before the dice are added.
    for (const float side : {-1.0f, 1.0f, -0.6f, 0.6f, -0.25f, 0.25f, 0.0f}) {
        const float length = axis.length() * (1 - 0.25f * std::abs(side) + dice.around(0.06f));
        const Curve curve = axis.curve(0, {radius * side, length},
                                       {{0.2f, -0.1f}, {0.62f, 0.3f}, {0.78f, 0.65f}, {0.5f, 1}});
        sheet.paint(leafAlong(curve, radius * 0.38f),
                    {.lane = 0.5f + side / 2, .highlighted = ++count % 3 == 0, .streaked = true});
    }
}

void paintSwirl(Sheet& sheet, Point centre, float radius) {
    sheet.paint(lockAlong({centre, centre + Point{0, 1}}, radius * 0.9f), Finish{}.shaded(0.2f));
    constexpr int kWraps = 11;
    // From the rim inwards, so that inner wraps lie over outer ones. Each covers 4.2 radians,
    // about two thirds of a round.
    for (int i = 0; i < kWraps; ++i) {
        const float inwards = static_cast<float>(i) / kWraps;
        const float ring = radius * blend(0.84f, 0.14f, inwards * std::sqrt(inwards));
        // The golden angle keeps the wraps' ends from lining up.
        const float start = i * 2.4f;
        Lock lock = leafAlong(arc(centre, {ring, ring}, start, start + 4.2f),
                              radius * blend(0.22f, 0.15f, inwards));
        for (Knot& knot : lock) {
            const Point way = (knot.at - centre).unit();
            // Replaces the lock's own shine with light from the upper left: full where the knot
            // faces it, gone about 37 degrees away.
            knot.shine = 0.8f * ease(0.8f, 1, way.dot({-0.5f, -0.87f}));
            knot.tone -= 0.05f * way.y;
        }
        sheet.paint(lock, {.lane = inwards, .highlighted = i % 3 == 1, .streaked = true});
    }
}

void paintBun(Sheet& sheet, Point centre, Point radii) {
    const Point up{0, -1};
    // Its length hardly matters, because heights are scaled by `radii.y` and run on beyond both
    // ends.
    const Axis axis({centre, centre + up * 2});
    const auto meridian = [&](float side) {
        Curve places;
        for (int i = 0; i <= 6; ++i) {
            const Point way = heading(blend(-kPi * 0.45f, kPi * 0.42f, i / 6.0f));
            const float height = way.y * (0.98f - 0.1f * side * side);
            // The second term leans the strands, one way above the centre and the other way below.
            // The lean is strongest in the middle and fades towards the sides.
            places.push_back({side * way.x + 0.22f * height * (1 - std::abs(side)), height});
        }
        return axis.curve(0, radii, places);
    };
    sheet.paint(lockAlong({centre, centre + up}, std::min(radii.x, radii.y) * 0.9f),
                Finish{}.shaded(0.25f));
    int count = 0;
    // The sides come first, so that the strands nearer the middle overlap them and the bun looks
    // round.
    for (const float side : {-0.8f, 0.8f, -0.56f, 0.56f, -0.3f, 0.3f, 0.0f}) {
        Lock lock = leafAlong(meridian(side), radii.x * 0.25f);
        sheet.paint(
            lock, {.lane = 0.5f + side * 0.6f, .highlighted = ++count % 3 == 0, .streaked = true});
    }
}

}  // namespace assetgen::hair
