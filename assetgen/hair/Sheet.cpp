/*
 * Turns locks into shaded pixels and then reworks the finished hair as a whole. Painting first
 * notes in a scratch buffer how the pixels near a lock lie to it, then darkens what is already
 * there, then lays the lock's own shade on top, so the order of calls decides what overlaps what.
 * Trimming, relighting and outlining afterwards change only the coverage or tone of single pixels.
 * The outline and the cast shadow are both worked out from coverage, so the outline has to come
 * first, or the shadow would count as hair.
 */
#include "assetgen/hair/Sheet.h"

namespace assetgen::hair {
namespace {

// In pixels. It also marks an untouched `Hit`, since any distance that gets stored is smaller.
constexpr float kShadowReach = 11;
constexpr float kLineTone = 0.13f;
constexpr int kPixels = kSheetWidth * kSheetHeight;

/// Where a pixel lies on a lock.
struct Hit {
    /// The distance beyond the lock's edge; negative inside it.
    float outside = kShadowReach;
    /// The place along the lock, counted in knots.
    float place = 0;
    /// The signed distance from the middle line.
    float side = 0;
};

/// Finds, for each pixel near a lock, the nearest place on it. Unlike an outline built from the
/// curve's normals, this does not fold over in a tight curl.
class Footprint {
public:
    // A pixel within reach of several segments keeps the one whose edge is nearest, or the earlier
    // one in a tie.
    explicit Footprint(const Lock& lock) {
        for (std::size_t i = 0; i + 1 < lock.size(); ++i) {
            addSegment(lock[i], lock[i + 1], static_cast<float>(i));
        }
    }
    // A copy would share the scratch buffer, and the first of the two to go would wipe hits the
    // other still needs.
    Footprint(const Footprint&) = delete;
    // Resets just the touched pixels, so the next lock finds the buffer blank without a sweep over
    // the whole sheet.
    ~Footprint() {
        for (const int pixel : pixels_) {
            hits_[pixel] = {};
        }
    }

    const std::vector<int>& pixels() const { return pixels_; }
    const Hit& hit(int pixel) const { return hits_[pixel]; }

private:
    void addSegment(const Knot& from, const Knot& to, float place) {
        const float reach = std::max(from.radius, to.radius) + kShadowReach;
        const auto range = [reach](float a, float b, int size) {
            // Far beyond a side of the sheet the upper bound falls below the lower one, and the
            // loops do nothing.
            return std::pair(std::max(0, static_cast<int>(std::min(a, b) - reach)),
                             std::min(size - 1, static_cast<int>(std::max(a, b) + reach)));
        };
        const auto [left, right] = range(from.at.x, to.at.x, kSheetWidth);
        const auto [top, bottom] = range(from.at.y, to.at.y, kSheetHeight);
        const Point span = to.at - from.at;
        // Divided by the squared length, so that a dot product gives the fraction of the segment:
        // 4 pixels along a span of 10 is 40 / 100 = 0.4. The floor gives 0 for two knots on one
        // spot.
        const Point along = span * (1 / std::max(span.dot(span), 1e-6f));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const Point offset = Point{x + 0.5f, y + 0.5f} - from.at;
                const float t = std::clamp(offset.dot(along), 0.0f, 1.0f);
                const float distance = (offset - span * t).length();
                const float outside = distance - blend(from.radius, to.radius, t);
                Hit& hit = hits_[y * kSheetWidth + x];
                if (outside >= hit.outside) continue;
                // Equality means a first visit, so each pixel is listed once and `paint` neither
                // darkens nor covers it twice.
                if (hit.outside == kShadowReach) pixels_.push_back(y * kSheetWidth + x);
                hit = {outside, place + t, std::copysign(distance, offset.dot(span.normal()))};
            }
        }
    }

    // Shared by a thread's locks, since most of them touch a tiny part of the sheet.
    static std::vector<Hit>& scratch() {
        thread_local std::vector<Hit> hits(kPixels);
        return hits;
    }

    // Borrowed from the thread: two footprints alive at once there would write into each other's
    // hits.
    std::vector<Hit>& hits_ = scratch();
    std::vector<int> pixels_;
};

// Needs at least two knots. The clamp stops just short of the last, so that `index + 1` exists: of
// 5 knots, place 4 becomes 3.999 and is read between the last two.
Knot knotAt(const Lock& lock, float place) {
    place = std::clamp(place, 0.0f, lock.size() - 1.001f);
    const auto index = static_cast<std::size_t>(place);
    const Knot &a = lock[index], &b = lock[index + 1];
    const float t = place - index;
    return {blend(a.at, b.at, t), blend(a.radius, b.radius, t), blend(a.tone, b.tone, t),
            blend(a.shine, b.shine, t), blend(a.opacity, b.opacity, t)};
}

/// Gives the pixels of one lock their roundness, strands, gloss and outline.
class LockShader {
public:
    // Keeps a reference to the lock, which must outlive the shader.
    LockShader(const Lock& lock, const Finish& finish, int seed)
        : lock_(lock), finish_(finish), seed_(seed * 37.3f) {
        float length = 0;
        for (std::size_t i = 1; i < lock.size(); ++i) {
            length += (lock[i].at - lock[i - 1].at).length();
            widest_ = std::max(widest_, lock[i].radius);
        }
        // The mean number of pixels between knots, used to turn places into distances and back.
        // The floor allows the division by it in `shade`.
        step_ = std::max(length / (lock.size() - 1), 0.1f);
        // Gloss breaks up less on short locks: 88 pixels give 0.6, and 176 or more give the full
        // 1.
        raggedness_ = std::min(1.0f, 0.2f + length / 220);
    }

    Shade shade(const Hit& hit, const Knot& knot) const {
        const float across = std::clamp(hit.side / std::max(knot.radius, 0.3f), -1.0f, 1.0f);
        const float round = 1 - across * across;
        // Measured against the widest radius, not the local one, so that strands converge as the
        // lock narrows instead of running out at its edge.
        const float strand = across * widest_ + seed_, along = hit.place * step_;
        // Strands crowd together where the lock narrows, and would turn to speckle there.
        const float fine =
            noise(strand / 1.9f, along / 130) * ease(0.2f, 0.8f, knot.radius / widest_);
        const float broad = noise(strand / 5.5f, along / 190 + 50);
        // Each strand catches the light a little earlier or later than its neighbours.
        const float slip = (11 * fine + 9 * broad + 7 * round - 5) * raggedness_;
        const float shine = knotAt(lock_, hit.place + slip / step_).shine * finish_.gloss;

        float tone =
            knot.tone + finish_.tone + 0.11f * round - 0.065f + 0.03f * fine + 0.025f * broad;
        // Gloss moves the tone part of the way to 0.98 rather than adding to it, so a strong shine
        // cannot overshoot.
        tone += (0.98f - tone) *
                std::min(1.0f, shine * ease(-0.15f, 0.55f, round) * (0.8f + 0.2f * fine));
        // The line sets in 1.9 pixels inside the edge and is strongest from 0.5 inside. `std::min`
        // keeps it from lightening hair that is darker already.
        tone = blend(tone, std::min(tone, kLineTone), 0.5f * ease(-1.9f, -0.5f, hit.outside));
        // Coverage is one half on the edge and full half a pixel inside. Locks thinner than a
        // pixel are held to their width: a radius of 0.2 gives at most 0.4.
        const float cover = std::clamp(0.5f - hit.outside, 0.0f, std::min(1.0f, 2 * knot.radius));
        float highlight = finish_.highlighted ? 1.0f : 0.0f;
        if (finish_.streaked) {
            highlight *= ease(-0.55f, 0.15f, broad + 0.7f * fine) * ease(0.0f, 0.5f, round);
        }
        return {cover * knot.opacity, tone, knot.at.y + 18 * broad + 3 * fine, finish_.lane,
                highlight};
    }

private:
    const Lock& lock_;
    Finish finish_;
    float seed_;
    float widest_ = 1;
    float step_;
    float raggedness_;
};

}  // namespace

// Half coverage over half gives 0.75, of which the top one's share is 0.5 / 0.75, or two thirds.
// Over an empty pixel the share is 1, so the values below drop out. The early return also avoids 0
// / 0.
void Shade::cover(const Shade& top) {
    if (top.alpha <= 0) return;
    alpha += top.alpha * (1 - alpha);
    const float share = top.alpha / alpha;
    tone = blend(tone, top.tone, share);
    depth = blend(depth, top.depth, share);
    lane = blend(lane, top.lane, share);
    highlight = blend(highlight, top.highlight, share);
}

void Sheet::paint(const Lock& lock, const Finish& finish) {
    if (lock.size() < 2) return;
    const Footprint footprint(lock);
    // The running number seeds the strands, so adding a lock early on changes the grain of those
    // painted after it.
    const LockShader shader(lock, finish, ++locksPainted_);
    for (const int pixel : footprint.pixels()) {
        const Hit& hit = footprint.hit(pixel);
        const Knot knot = knotAt(lock, hit.place);
        const float near = 1 - std::max(hit.outside, 0.0f) / kShadowReach;
        // This must come before the lock itself is laid down, or it would darken its own pixels.
        // At 5.5 pixels out `near` is 0.5, so a shadow of 0.4 takes off 10% beside a thick, opaque
        // lock. Coverage stays as it was, so bare pixels show no shadow.
        shades_[pixel].tone *=
            1 - finish.shadow * near * near * knot.opacity * ease(0, 6, knot.radius);
        if (hit.outside < 0.5f) shades_[pixel].cover(shader.shade(hit, knot));
    }
}

void Sheet::cover(const Sheet& top) {
    for (int pixel = 0; pixel < kPixels; ++pixel) {
        shades_[pixel].cover(top.shades_[pixel]);
    }
}

namespace {

// Bare pixels are skipped, so the callers' functions are asked only about places with hair.
template <typename Visit>
void forEachCovered(Sheet& sheet, const Visit& visit) {
    for (int y = 0; y < kSheetHeight; ++y) {
        for (int x = 0; x < kSheetWidth; ++x) {
            if (sheet.at(x, y).alpha > 0) visit(sheet.at(x, y), Point{x + 0.5f, y + 0.5f});
        }
    }
}

}  // namespace

void Sheet::keep(const std::function<float(Point)>& share) {
    forEachCovered(*this, [&](Shade& shade, Point at) { shade.alpha *= share(at); });
}

void Sheet::hideBehind(const Image& picture) {
    // Hair goes entirely where the picture's alpha is 255 and stays whole at 128 or below, or
    // beyond the picture's borders.
    keep([&](Point at) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (x >= picture.width || y >= picture.height) return 1.0f;
        // Reaching into the picture's soft edge leaves no seam there.
        return ease(255, 128, picture.at(x, y).a);
    });
}

void Sheet::relight(const std::function<float(Point)>& change) {
    forEachCovered(*this, [&](Shade& shade, Point at) { shade.tone += change(at); });
}

void Sheet::retone(const std::function<float(float)>& change) {
    forEachCovered(*this, [&](Shade& shade, Point) { shade.tone = change(shade.tone); });
}

void Sheet::outline() {
    const std::vector<float> solid = blurredAlpha(1);
    for (int pixel = 0; pixel < kPixels; ++pixel) {
        float& tone = shades_[pixel].tone;
        // Well inside the hair the blurred coverage is near 1 and the tone stays. The line appears
        // where it drops below 0.98, and is drawn within the shape because alpha is not touched.
        tone = blend(tone, std::min(tone, kLineTone), 0.75f * ease(0.98f, 0.72f, solid[pixel]));
    }
}

void Sheet::castShadow() {
    constexpr int kDrop = 4;
    // Taken before the loop adds any shadow, so that shadows cast none of their own.
    const std::vector<float> blurred = blurredAlpha(3);
    // From the top down, so that each shadow pixel can take the dye of the hair above it.
    for (int pixel = kDrop * kSheetWidth; pixel < kPixels; ++pixel) {
        const int above = pixel - kDrop * kSheetWidth;
        Shade shadow{0.42f * std::max(0.0f, blurred[above] - 0.1f), kLineTone,
                     static_cast<float>(pixel / kSheetWidth), shades_[above].lane};
        // The hair goes back over its shadow, so opaque pixels keep their look and the shadow
        // shows only past the edge or through thin hair.
        shadow.cover(shades_[pixel]);
        shades_[pixel] = shadow;
    }
}

void Sheet::mirror() {
    for (auto row = shades_.begin(); row != shades_.end(); row += kSheetWidth) {
        std::reverse(row, row + kSheetWidth);
    }
}

// Two passes of each box reach twice the radius, so a radius of 3 spreads coverage up to 6 pixels
// each way.
std::vector<float> Sheet::blurredAlpha(int radius) const {
    std::vector<float> values(kPixels), next(kPixels);
    std::transform(shades_.begin(), shades_.end(), values.begin(),
                   [](const Shade& shade) { return shade.alpha; });
    // Two box blurs each way. Hair never touches the sheet's sides, so rows may run together.
    for (const int stride : {1, kSheetWidth, 1, kSheetWidth}) {
        // The margin keeps the window inside the vector at both ends.
        for (int pixel = radius * stride; pixel < kPixels - radius * stride; ++pixel) {
            float sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                sum += values[pixel + i * stride];
            }
            next[pixel] = sum / (2 * radius + 1);
        }
        values.swap(next);
    }
    return values;
}

}  // namespace assetgen::hair
