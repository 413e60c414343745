#include "assetgen/hair/WashHair.h"

#include "assetgen/hair/Sections.h"

namespace assetgen::hair {
namespace {

Sheet wholeHair(Style style, const Image& body) {
    Sheet hair = drawSection(Section::BackRight, style, kLongest);
    hair.cover(drawSection(Section::BackLeft, style, kLongest));
    hair.hideBehind(body);
    for (const Section section : {Section::Fringe, Section::FrontRight, Section::FrontLeft}) {
        hair.cover(drawSection(section, style, kLongest));
    }
    return hair;
}

/// Water darkens all but the sharpest gloss.
Sheet soaked(Sheet hair) {
    hair.retone([](float tone) { return tone * (1 - 0.3f * ease(0.95f, 0.68f, tone)); });
    return hair;
}

/// A turn to the left or right, of up to twice the least.
float eitherWay(Dice& dice, float least) {
    const float turn = dice.between(least, 2 * least);
    return std::copysign(turn, dice.around(1));
}

/// Hairs and small tufts that spring from the edge of the hair on its left side.
Sheet drawStrays(Dice& dice) {
    const Curve edge = evenlySpaced(
        spline({{312, 134}, {240, 132}, {160, 190}, {118, 300}, {96, 430}, {110, 560}, {94, 700}}),
        24);
    Sheet strays;
    for (std::size_t i = 0; i < edge.size(); ++i) {
        const bool tuft = dice.between(0, 1) < 0.4f;
        const Point way = heading(tangent(edge, i).angle() + dice.between(0.4f, 1.1f));
        const Point root = edge[i] + Point{dice.around(8), dice.around(8)};
        Lock lock = lockAlong(evenlySpaced({root - way * 24, root + way * 18}, 3), tuft ? 7 : 1.4f);
        const float length = dice.between(30, tuft ? 48 : 75);
        addCurl(lock, length, eitherWay(dice, tuft ? 1 : 3));
        taper(lock, tuft ? 70 : 20);
        fadeIn(lock, 24);
        strays.paint(lock, {.gloss = 0});

        Lock tangle = lockAlong(
            {root + Point{24, 10}, root + Point{24, 10} + heading(dice.between(0.6f, 2.4f))}, 1.3f);
        addCurl(tangle, length * 1.2f, eitherWay(dice, 4));
        fadeIn(tangle, 20);
        if (!tuft) strays.paint(tangle, {.tone = dice.between(0, 0.25f), .gloss = 0});
    }
    return strays;
}

/// Where the eyes lie on the sheet: an ellipse around the left one and its lashes, and its mirror.
constexpr Point kLeftEye{260, 324.5f};
constexpr float kEyeHalfWidth = 38, kEyeHalfHeight = 31.5f;
/// How far from an eye the hair that foam is put on keeps: a dab of lather, grown to its largest,
/// reaches 26 from where it is put, so no dab put on the hair reaches an eye. Where this bares the
/// wall beside the head, the wash's body shows the shade of the hair there.
constexpr float kFoamReach = 27, kFoamFade = 5;

/// The share of the hair kept at a point: none within the foam's reach of an eye, all beyond.
float clearOfTheEyes(Point at) {
    const Point eye{at.x < kMiddle ? kLeftEye.x : 2 * kMiddle - kLeftEye.x, kLeftEye.y};
    const float across = (at.x - eye.x) / (kEyeHalfWidth + kFoamReach);
    const float down = (at.y - eye.y) / (kEyeHalfHeight + kFoamReach);
    const float reach = std::hypot(across, down);
    return ease(1, 1 + kFoamFade / (kEyeHalfHeight + kFoamReach), reach);
}

}  // namespace

Sheet drawDryHair(const Image& body) {
    return wholeHair(Style::Natural, body);
}

Sheet drawWetHair(const Image& body) {
    return soaked(wholeHair(Style::Wet, body));
}

Sheet drawRinsedHair(const Image& body) {
    return soaked(wholeHair(Style::Messy, body));
}

Sheet drawMessyHair(const Image& body, int seed) {
    Sheet hair = wholeHair(Style::Messy, body);
    Dice dice(seed);
    hair.cover(drawStrays(dice));
    Sheet right = drawStrays(dice);
    right.mirror();
    hair.cover(right);
    hair.retone([](float tone) { return blend(tone, 0.5f, 0.22f); });
    hair.relight([seed](Point at) { return 0.06f * noise(at.x / 40 + seed * 9, at.y / 60); });
    // The shampoos put their foam only on this hair: it leaves the eyes room for it.
    hair.keep(clearOfTheEyes);
    return hair;
}

Image dulled(Image hair) {
    for (Rgba& pixel : hair.pixels) {
        const int grey = (pixel.r + pixel.g + pixel.b) / 3;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
            *channel = static_cast<std::uint8_t>((2 * *channel + grey) / 3);
        }
    }
    return hair;
}

Image drawConditioner() {
    const std::vector<Curve> streaks{
        {{296, 136}, {240, 156}, {196, 204}, {174, 270}},
        {{214, 146}, {160, 204}, {130, 280}, {116, 360}},
        {{172, 280}, {156, 360}, {152, 430}, {184, 520}},
        {{112, 350}, {96, 430}, {112, 500}, {116, 570}},
        {{200, 500}, {222, 570}, {212, 650}, {216, 730}},
        {{150, 490}, {172, 570}, {156, 650}, {168, 730}},
        {{124, 560}, {112, 620}, {110, 670}, {118, 720}},
        {{304, 166}, {282, 192}, {270, 216}, {266, 242}},
    };
    Sheet cream;
    for (const Curve& streak : streaks) {
        for (const Curve& side : {streak, mirrored(streak)}) {
            // Three overlapping smears, as fingers leave them.
            for (const float aside : {-8.0f, 8.0f, 0.0f}) {
                Lock lock = leafAlong(spline(side), aside == 0 ? 10 : 8);
                for (Knot& knot : lock) {
                    knot.at = knot.at + Point{aside, aside * 1.5f};
                    knot.tone += 0.1f;
                    knot.opacity = ease(1, 9, knot.radius) * (aside == 0 ? 0.92f : 0.55f);
                }
                cream.paint(lock, {.shadow = 0.1f});
            }
        }
    }
    const Tint tint{Colour::parse("#e088b4"), Colour::parse("#ffe4f0"), Colour::parse("#ffffff")};
    return Dye({tint}, Dye::Spread::Down).apply(cream, {0, 0, kSheetWidth, kSheetHeight}, {});
}

}  // namespace assetgen::hair
