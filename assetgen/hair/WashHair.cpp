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

/// Pulls all tones towards one, by a share from 0 to 1.
void flatten(Sheet& hair, float tone, float share) {
    hair.relight([&](Point at) {
        return share * (tone - hair.at(static_cast<int>(at.x), static_cast<int>(at.y)).tone);
    });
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
        addCurl(lock, dice.between(30, tuft ? 48 : 75), dice.around(tuft ? 2.2f : 6));
        taper(lock, tuft ? 70 : 20);
        fadeIn(lock, 24);
        strays.paint(lock, {.gloss = 0});

        Lock tangle = lockAlong(
            {root + Point{24, 10}, root + Point{24, 10} + heading(dice.between(0.6f, 2.4f))}, 1.3f);
        addCurl(tangle, dice.between(50, 80), std::copysign(dice.between(4, 8), dice.around(1)));
        fadeIn(tangle, 20);
        if (!tuft) strays.paint(tangle, {.tone = dice.between(0, 0.25f), .gloss = 0});
    }
    return strays;
}

}  // namespace

Sheet drawDryHair(const Image& body) {
    return wholeHair(Style::Natural, body);
}

Sheet drawWetHair(const Image& body) {
    Sheet hair = wholeHair(Style::Wet, body);
    // Water darkens all but the sharpest gloss.
    hair.relight([&](Point at) {
        const float tone = hair.at(static_cast<int>(at.x), static_cast<int>(at.y)).tone;
        return -0.36f * tone * ease(0.95f, 0.68f, tone);
    });
    return hair;
}

Sheet drawMessyHair(const Image& body, int seed) {
    Sheet hair = wholeHair(Style::Messy, body);
    Dice dice(seed);
    hair.cover(drawStrays(dice));
    Sheet right = drawStrays(dice);
    right.mirror();
    hair.cover(right);
    flatten(hair, 0.4f, 0.22f);
    hair.relight([seed](Point at) { return 0.06f * noise(at.x / 40 + seed * 9, at.y / 60); });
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
        {{112, 560}, {94, 630}, {92, 680}, {104, 730}},
        {{304, 166}, {282, 192}, {270, 216}, {266, 242}},
    };
    Sheet cream;
    for (const Curve& streak : streaks) {
        for (const Curve& side : {streak, mirrored(streak)}) {
            // Squeezed from a tube: a fat blob at the bottom, smeared out towards the top.
            Lock lock = lockAlong(evenlySpaced(spline(side), 2), 0);
            for (std::size_t i = 0; i < lock.size(); ++i) {
                const float t = static_cast<float>(i) / lock.size(), ripple = std::sin(i * 0.26f);
                lock[i].at.x += 3 * ripple;
                lock[i].radius = 3 + 10 * t + 1.5f * ripple;
                lock[i].tone = 0.5f + 0.1f * ripple;
                lock[i].shine = bell(t, 0.88f, 0.08f);
                lock[i].opacity = ease(0, 0.55f, t);
            }
            cream.paint(lock, {});
        }
    }
    const Tint tint{Colour::parse("#e088b4"), Colour::parse("#ffe4f0"), Colour::parse("#ffffff")};
    return Dye({tint}, Dye::Spread::Down).apply(cream, {0, 0, kSheetWidth, kSheetHeight}, {});
}

}  // namespace assetgen::hair
