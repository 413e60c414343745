#include "assetgen/hair/Icons.h"

#include "assetgen/hair/Twists.h"
#include "assetgen/picture/Canvas.h"

namespace assetgen::hair {
namespace {

constexpr int kIconSize = 92;

/// Paints locks side by side that wave down from y = 300 and, if `curl` is set, end in a curl.
void paintWaves(Sheet& sheet, float height, float length, float curl) {
    for (const float lane : {0.0f, 1.0f, 0.25f, 0.75f, 0.5f}) {
        Lock lock;
        for (float down = 0; down < (curl > 0 ? 128 - 40 * lane : 190); down += 2) {
            const float angle = 2 * kPi * down / length,
                        spread = 0.25f + 0.75f * ease(-30, 110, down);
            lock.push_back(
                {{kMiddle + (lane - 0.5f) * 110 * spread - height * std::sin(angle), 300 + down},
                 19 * spread,
                 kMainTone + 0.08f * std::sin(angle + 0.9f),
                 0.7f * ease(0.7f, 1, std::sin(angle + 0.9f))});
        }
        if (curl > 0) addCurl(lock, curl, lane < 0.4f ? 5.8f : -5.8f);
        taper(lock, std::max(curl, 60.0f) + 20);
        sheet.paint(lock, {});
    }
}

}  // namespace

Sheet drawSwatch() {
    Sheet sheet;
    for (const int i : {0, 5, 1, 4, 2, 3}) {
        const float lane = i / 5.0f;
        const Curve inner{{352, 300}, {284, 338}, {262, 398}, {288, 448}, {258, 484}};
        const Curve outer{{358, 302}, {362, 346}, {382, 396}, {392, 444}, {362, 486}};
        Curve spine;
        for (std::size_t point = 0; point < inner.size(); ++point) {
            spine.push_back(blend(inner[point], outer[point], lane));
        }
        Lock lock = leafAlong(spline(spine), 19);
        for (Knot& knot : lock) {
            knot.shine = 0.85f * bell(knot.at.y, 366, 11);
            knot.tone += 0.03f;
        }
        sheet.paint(lock, {.lane = lane * 0.8f, .highlighted = i == 1 || i == 3 || i == 5});
    }
    sheet.outline();
    return sheet;
}

Sheet drawCurlSample(Style style) {
    Sheet sheet;
    Dice dice(3);
    if (style == Style::Ringlets) {
        for (const float side : {-1.0f, 1.0f, 0.0f}) {
            paintRinglet(sheet,
                         spline({{kMiddle + side * 22, 300},
                                 {kMiddle + side * 50, 380},
                                 {kMiddle + side * 60, 480 - 14 * side * side}}),
                         345, 30, {});
        }
    } else if (style == Style::Coils) {
        for (const auto& [ring, count] :
             {std::pair(56.0f, 10), std::pair(26.0f, 5), std::pair(0.0f, 1)}) {
            for (int i = 0; i < count; ++i) {
                paintCoil(sheet, Point{kMiddle, 400} + heading(2 * kPi * i / count) * ring, 21, {},
                          dice);
            }
        }
    } else if (style == Style::Crimped) {
        paintWaves(sheet, 8, 44, 0);
    } else {
        paintWaves(sheet, 16, 130, 125);
    }
    sheet.outline();
    return sheet;
}

Image toIcon(const Image& picture) {
    const Canvas source(picture.cropped(picture.visibleBounds()));
    const double scale = (kIconSize - 2.0) / std::max(source.width(), source.height());
    Canvas icon(kIconSize, kIconSize);
    cairo_translate(icon.context(), kIconSize / 2.0, kIconSize / 2.0);
    cairo_scale(icon.context(), scale, scale);
    cairo_set_source_surface(icon.context(), source.surface(), -source.width() / 2.0,
                             -source.height() / 2.0);
    cairo_paint(icon.context());
    return icon.image();
}

}  // namespace assetgen::hair
