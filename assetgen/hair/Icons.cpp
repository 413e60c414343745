#include "assetgen/hair/Icons.h"

#include "assetgen/hair/Twists.h"
#include "assetgen/picture/Canvas.h"

namespace assetgen::hair {
namespace {

constexpr int kIconSize = 92;
constexpr float kTop = 300;

/// A lock of a tress that is gathered at the top and waves down for `length` points.
Lock tressLock(float lane, float length, float waveHeight, float waveLength) {
    Lock lock;
    for (float down = 0; down < length; down += 2) {
        const float angle = 2 * kPi * down / waveLength, spread = std::sqrt(ease(-6, 120, down));
        const float aside = (lane - 0.5f) * 104 * spread - waveHeight * std::sin(angle);
        const float light = std::sin(angle - 0.3f);
        lock.push_back({{kMiddle + aside, kTop + down}, 17 * spread, kMainTone + 0.02f + 0.07f * light,
                        0.8f * ease(0.8f, 1, light)});
    }
    return lock;
}

}  // namespace

Sheet drawSwatch() {
    Sheet sheet;
    for (const int i : {0, 4, 1, 3, 2}) {
        const float lane = i / 4.0f;
        Lock lock = tressLock(lane, 112 + 16 * std::sin(lane * kPi), 17, 190);
        addCurl(lock, 75, 1.9f - lane * 0.7f);
        taper(lock, 80);
        sheet.paint(lock, {.lane = lane * 0.8f, .highlighted = i % 2 == 0});
    }
    sheet.outline();
    return sheet;
}

Sheet drawCurlSample(Style style) {
    Sheet sheet;
    Dice dice(3);
    if (style == Style::Ringlets) {
        for (const float side : {-1.0f, 1.0f, 0.0f}) {
            const Curve axis{{kMiddle + side * 30, kTop - 60}, {kMiddle + side * 48, kTop + 60},
                             {kMiddle + side * 62, kTop + 186 - 12 * side * side}};
            paintRinglet(sheet, spline(axis), 0, 30, {});
        }
        sheet.keep([](Point at) { return at.y > kTop ? 1.0f : 0.0f; });
        for (const float side : {-1.0f, 1.0f, 0.0f}) {
            const Curve top{{kMiddle, kTop - 22}, {kMiddle + side * 38 - 8, kTop}, {kMiddle + side * 46 + 12, kTop + 40}};
            sheet.paint(leafAlong(spline(top), 24), {});
        }
    } else if (style == Style::Coils) {
        for (const auto& [ring, count] :
             {std::pair(56.0f, 10), std::pair(26.0f, 5), std::pair(0.0f, 1)}) {
            for (int i = 0; i < count; ++i) {
                paintCoil(sheet, Point{kMiddle, 400} + heading(2 * kPi * i / count) * ring, 21, {},
                          dice);
            }
        }
    } else {
        for (const float lane : {0.0f, 1.0f, 0.25f, 0.75f, 0.5f}) {
            const bool crimped = style == Style::Crimped;
            Lock lock = crimped ? tressLock(lane, 186, 8, 46) : tressLock(lane, 150 - 130 * std::abs(lane - 0.5f), 8, 170);
            if (!crimped) addCurl(lock, 125, lane < 0.6f ? 6 : -6);
            taper(lock, crimped ? 80 : 130);
            sheet.paint(lock, {});
        }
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
