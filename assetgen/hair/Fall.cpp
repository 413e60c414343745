#include "assetgen/hair/Fall.h"

#include "assetgen/hair/Twists.h"

namespace assetgen::hair {
namespace {

/// The sideways wave of a style, and how its locks end.
struct Wave {
    float height, length;
    /// How far neighbouring locks fall out of step, in radians.
    float scatter;
    float curlLength, curlTurn;
    float tipLength;
};

Wave waveOf(Style style) {
    switch (style) {
        case Style::Natural:
            return {15, 230, 0.4f, 66, 1.0f, 135};
        case Style::BigCurls:
            return {19, 150, 0.45f, 135, 6.2f, 150};
        case Style::Crimped:
            return {6.5f, 48, 0.15f, 12, 0.3f, 110};
        case Style::Wet:
            return {4, 150, 2, 30, 0.25f, 190};
        case Style::Messy:
            return {12, 170, 2.2f, 66, 2.0f, 135};
        case Style::Ringlets:
        case Style::Coils:
            return {0, 110, 0, 30, 0, 60};
        case Style::Straight:
            break;
    }
    return {0, 250, 0.1f, 60, 0, 66};
}

/// The line down one lane, each knot's radius being `share` of the distance between the guides.
Lock laneBetween(const Curve& inner, const Curve& outer, float lane, float share) {
    Curve spine;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        spine.push_back(blend(inner[i], outer[i], lane));
    }
    Lock lock = lockAlong(spine, 0);
    for (std::size_t i = 0; i < lock.size(); ++i) {
        const float gap = std::abs((outer[i] - inner[i]).dot(tangent(spine, i).normal()));
        lock[i].radius = std::max(1.5f, gap * share);
    }
    return lock;
}

/// The lanes of locks side by side, every other one first so that the rest lie over them.
std::vector<int> layeredOrder(int count) {
    std::vector<int> order;
    for (const int first : {1, 0}) {
        for (int i = first; i < count; i += 2) {
            order.push_back(i);
        }
    }
    return order;
}

/// Paints one fall of hair in one style.
class FallPainter {
public:
    FallPainter(Sheet& sheet, const Fall& fall, Style style, Dice& dice)
        : sheet_(sheet),
          fall_(fall),
          dice_(dice),
          wave_(waveOf(style)),
          inner_(spline(fall.inner)),
          outer_(spline(fall.outer)),
          share_(0.5f / fall.locks) {}

    /// Three layers: dark locks that close all gaps, the main locks, and a few fine ones.
    void paintLocks(const std::function<float(float)>& hem) {
        const float stagger = wave_.tipLength * fall_.scale * fall_.scale;
        for (int i = 1; i < fall_.locks; ++i) {
            const float lane = static_cast<float>(i) / fall_.locks;
            sheet_.paint(flowing(lane, 1.5f, hem(lane) - stagger * 0.14f, 0),
                         Finish{.lane = lane}.shaded(0.11f));
        }
        for (const int i : layeredOrder(fall_.locks)) {
            const float lane = (i + 0.5f) / fall_.locks;
            const bool atEdge = i == 0 || i == fall_.locks - 1;
            // Curled ends lie one above the other, or they would tangle.
            const float layer =
                windsRound() && i % 2 == 0 ? std::max(0.0f, hem(lane) - kChin) * 0.22f : 0;
            const float bottom = hem(lane) - layer + dice_.around(stagger * 0.1f);
            sheet_.paint(
                flowing(lane, 1.16f, bottom, atEdge ? 0.2f : 1),
                {.tone = i % 2 == 0 ? 0.02f : -0.02f, .lane = lane, .highlighted = i % 2 == 1});
        }
        if (windsRound()) return;
        for (int i = 1; i < fall_.locks; i += 2) {
            const float lane = static_cast<float>(i) / fall_.locks + dice_.around(share_ / 2);
            Lock lock = flowing(lane, 0.42f, hem(lane) + stagger * 0.06f, 2.2f);
            lock.erase(lock.begin(), lock.begin() + lock.size() / 5);
            fadeIn(lock, 120 * fall_.scale);
            sheet_.paint(lock, {.tone = 0.04f, .shadow = 0.22f, .lane = lane});
        }
    }

    void paintRinglets() {
        const float radius = 27 * std::max(fall_.scale, 0.84f);
        if (fall_.scale >= 1) paintFiller(radius * 3);
        paintLocks([&](float lane) {
            return std::min(fall_.freeBelow + 150, fall_.hem(lane) - radius * 0.8f);
        });
        for (const int i : layeredOrder(std::ssize(fall_.ringlets))) {
            const float lane = fall_.ringlets[i];
            // The outermost wind tighter, so that the hair keeps within the head's width.
            const float size = radius * (1 - 0.28f * ease(0.6f, 0.85f, lane));
            const Curve axis = spineOf(cut(lane, 1, fall_.hem(lane) + loose(14)));
            const Finish finish{
                .tone = 0.02f, .shadow = 0.38f, .lane = lane, .highlighted = i % 2 == 1};
            paintRinglet(sheet_, axis, fall_.freeBelow + fall_.ringletDrop(lane), size, finish);
        }
    }

    void paintCoils() {
        const float radius = 17 * std::max(fall_.scale, 0.88f);
        paintFiller(radius);
        struct Coil {
            Point centre;
            float lane, order;
        };
        std::vector<Coil> coils;
        const int lanes = fall_.locks * 5;
        for (int i = 0; i < lanes; ++i) {
            // The edges first, so that they are unbroken.
            const float lane = i == 0 ? 0.88f : i == 1 ? 0.18f : dice_.between(0.18f, 0.88f);
            const Lock line = cut(lane, 1, fall_.hem(lane) - radius * 0.8f);
            Curve places = spineOf(line);
            std::reverse(places.begin(), places.end());
            for (const Point place : evenlySpaced(places, 3)) {
                const Point centre = place + Point{dice_.around(4), dice_.around(3)};
                const bool crowded = std::any_of(coils.begin(), coils.end(), [&](const Coil& coil) {
                    return (coil.centre - centre).length() < radius * 1.2f;
                });
                if (crowded || centre.y < fall_.limit.y || centre.x > fall_.limit.x) continue;
                coils.push_back({centre, lane, dice_.around(30) - centre.y});
            }
        }
        std::stable_sort(coils.begin(), coils.end(),
                         [](const Coil& a, const Coil& b) { return a.order < b.order; });
        for (const Coil& coil : coils) {
            const float light = noise(coil.centre.x / 45, coil.centre.y / 45);
            // Lit coils stand in clusters one above another, with dark ones between: coils that
            // touch make one patch of highlights, and a whole lane of them would be one.
            const bool lit = std::sin(coil.lane * fall_.locks * 2.2f) > 0.45f &&
                             std::sin(coil.centre.y / (radius * 1.6f)) > 0.3f;
            const Finish finish{.tone = 0.05f * light,
                                .gloss = 0.8f + 0.5f * light,
                                .lane = coil.lane,
                                .highlighted = lit};
            // The outermost wind tighter, as ringlets do.
            const float size = radius * (1 - 0.3f * ease(0.6f, 0.88f, coil.lane));
            paintCoil(sheet_, coil.centre, size * dice_.between(0.82f, 1.18f), finish, dice_);
        }
    }

private:
    bool windsRound() const { return wave_.curlTurn > kPi; }

    float loose(float spread) { return dice_.around(spread * fall_.scale * fall_.scale); }

    /// A lane from its root to where it first falls below a height.
    Lock cut(float lane, float width, float bottom) const {
        Lock lock = laneBetween(inner_, outer_, lane, share_ * width);
        const auto end = std::find_if(lock.begin() + 8, lock.end(),
                                      [bottom](const Knot& knot) { return knot.at.y > bottom; });
        lock.erase(end, lock.end());
        return lock;
    }

    /// Dark hair that shows between curls instead of the background.
    void paintFiller(float shorter) {
        for (int i = 1; i < fall_.locks; ++i) {
            const float lane = static_cast<float>(i) / fall_.locks;
            Lock lock = cut(lane, 1.2f, fall_.hem(lane) - shorter);
            taper(lock, 60 * fall_.scale);
            sheet_.paint(lock, Finish{.lane = lane}.shaded(0.2f));
        }
    }

    /// A finished lock down a lane: waved, lit, and curled and tapered at its end.
    Lock flowing(float lane, float width, float bottom, float unruliness) {
        const float scale = fall_.scale;
        const bool besideFace = windsRound() && bottom < kChin;
        const float curl = wave_.curlLength * std::sqrt(scale) * (besideFace ? 0.72f : 1);
        // A curl that winds right round takes up far less height than its length.
        Lock lock = cut(lane, width,
                        bottom - curl * (besideFace     ? 0.05f
                                         : windsRound() ? 0.3f
                                                        : 0.85f));
        const float phase = dice_.around(wave_.scatter) * unruliness + lane * 0.9f;

        for (Knot& knot : lock) {
            const float y = knot.at.y;
            const float free = ease(fall_.freeBelow - 30 * scale, fall_.freeBelow + 110 * scale, y);
            const float angle = 2 * kPi * (y - kWaveOrigin) / (wave_.length * scale) + phase;
            knot.at.x -= wave_.height * scale * free * fall_.freedom(lane, y) * std::cos(angle);
            const float swing = std::cos(angle + 0.9f) * (scale < 1 ? 0.6f : 1);
            knot.tone += 0.085f * free * swing;
            knot.shine = 0.6f * free * ease(0.72f, 1.05f, swing);
        }
        lightCrown(lock);
        const float under = fall_.turnUnder(lane);
        // Ends carry on round the bend that they are in; short and outermost ones roll under.
        float lean = lock.back().at.x - lock[lock.size() - 3].at.x;
        if (besideFace || (windsRound() && lock.back().at.x < kNearEdge)) lean = -1;
        const float turn = std::copysign(wave_.curlTurn * dice_.between(0.8f, 1.0f), lean);
        addCurl(lock, curl, windsRound() ? turn : turn * fall_.freedom(lane, bottom) - under);
        taper(lock, wave_.tipLength * std::sqrt(scale));
        return lock;
    }

    /// Every wave swings outwards at this height, beside the ear lobes and the jaw.
    static constexpr float kWaveOrigin = 425;

    static constexpr float kChin = 500;
    /// A curl that wound outwards from further left than this would reach under the item rack,
    /// which stands beside the right side of the head.
    static constexpr float kNearEdge = 158;

    Sheet& sheet_;
    const Fall& fall_;
    Dice& dice_;
    Wave wave_;
    Curve inner_, outer_;
    float share_;
};

}  // namespace

void paintFall(Sheet& sheet, const Fall& fall, Style style, Dice& dice) {
    FallPainter painter(sheet, fall, style, dice);
    if (style == Style::Ringlets) {
        painter.paintRinglets();
    } else if (style == Style::Coils) {
        painter.paintCoils();
    } else {
        painter.paintLocks(fall.hem);
    }
}

void endAtParting(Sheet& sheet) {
    sheet.relight([](Point at) { return -0.16f * bell(at.x, kMiddle, 2.5f); });
    sheet.keep([](Point at) { return at.x < kMiddle ? 1.0f : 0.0f; });
}

void paintSweep(Sheet& sheet, const Curve& inner, const Curve& outer, int locks, Dice& dice) {
    const Curve from = spline(inner), to = spline(outer);
    for (const int i : layeredOrder(locks)) {
        const float lane = (i + 0.5f) / locks;
        Lock lock = laneBetween(from, to, lane, 0.66f / locks);
        lightCrown(lock);
        sheet.paint(
            lock,
            {.tone = dice.around(0.03f), .shadow = 0.3f, .lane = lane, .highlighted = i % 3 == 1});
    }
}

}  // namespace assetgen::hair
