/*
 * Colours hair by table lookup. The constructor works out a row of colours for each step between
 * tints; apply then picks the row by the place on the hair and the column by tone. Both indices go
 * through stepOf, which clamps, so a share outside 0 to 1 gets the first or last entry.
 */
#include "assetgen/hair/Dye.h"

#include <array>

namespace assetgen::hair {
namespace {

constexpr int kTones = 72;
constexpr int kStepsPerTint = 16;
constexpr int kAlphaStep = 5;

// Mixes the two stops around the tone: 0.9 lies between 0.8 and 1, so it gives the colour halfway
// from light to its near-white form. The stops must ascend, as the search ends at the first that
// isn't below the tone.
Colour colourAt(const Tint& tint, float tone) {
    const std::array<std::pair<float, Colour>, 5> stops{{
        {0.0f, mix(tint.dark, Colour{0.12, 0.02, 0.1}, 0.45)},
        {0.2f, tint.dark},
        {kMainTone, tint.main},
        {0.8f, tint.light},
        {1.0f, mix(tint.light, Colour{1, 1, 1}, 0.72)},
    }};
    std::size_t next = 1;
    while (next + 1 < stops.size() && stops[next].first < tone) {
        ++next;
    }
    const auto& [from, low] = stops[next - 1];
    const auto& [to, high] = stops[next];
    return mix(low, high, (tone - from) / (to - from));
}

/// The nearest of the steps from 0 to `last` for a share from 0 to 1.
int stepOf(double share, std::size_t last) {
    return static_cast<int>(std::clamp(share, 0.0, 1.0) * last + 0.5);
}

std::vector<Rgba> rowBetween(const Tint& from, const Tint& to, float amount) {
    const auto byte = [](double value) { return static_cast<std::uint8_t>(stepOf(value, 255)); };
    std::vector<Rgba> row;
    for (int i = 0; i < kTones; ++i) {
        const float tone = i / (kTones - 1.0f);
        const Colour colour = mix(colourAt(from, tone), colourAt(to, tone), amount);
        row.push_back({byte(colour.r), byte(colour.g), byte(colour.b)});
    }
    return row;
}

}  // namespace

Dye::Dye(const std::vector<Tint>& tints, Spread spread) : spread_(spread) {
    for (std::size_t i = 0; i + 1 < tints.size(); ++i) {
        for (int step = 0; step < kStepsPerTint; ++step) {
            rows_.push_back(
                rowBetween(tints[i], tints[i + 1], static_cast<float>(step) / kStepsPerTint));
        }
    }
    // The loop ends 15/16 of the way to the last tint, which gets its own row here: three tints
    // make 33 rows, a single one just this. There must be at least one tint.
    rows_.push_back(rowBetween(tints.back(), tints.back(), 0));
}

Image Dye::apply(const Sheet& sheet, const PixelRect& area, Run run) const {
    Image image(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const Shade& shade = sheet.at(area.x + x, area.y + y);
            const float cover = shade.alpha * (spread_ == Spread::Highlights ? shade.highlight : 1);
            // There are 255 / 5 = 51 steps, so a cover of 0.5 becomes 26 * 5 = 130 and full cover
            // stays 255.
            const int alpha = stepOf(cover, 255 / kAlphaStep) * kAlphaStep;
            if (alpha == 0) continue;
            // With three tints and a run from 0.2 to 0.8, a depth of 0.5 gives place 0.5 and so
            // row 16, the second tint itself.
            const float place = spread_ == Spread::Across
                                    ? shade.lane
                                    : (shade.depth - run.top) / (run.bottom - run.top);
            Rgba& pixel = image.at(x, y);
            pixel = rows_[stepOf(place, rows_.size() - 1)][stepOf(shade.tone, kTones - 1)];
            pixel.a = static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

}  // namespace assetgen::hair
