/*
 * Draws the tress that shows a dye and shrinks pictures to icons. The tress is five waving locks,
 * each lengthened by a curl, painted on one sheet that is outlined at the end.
 */
#include "assetgen/hair/Icons.h"

#include "assetgen/picture/Canvas.h"

namespace assetgen::hair {
namespace {

constexpr int kIconSize = 92;
constexpr float kTop = 300;
constexpr float kWaveLength = 190;

/// A lock of a tress that is gathered at the top and waves down for `length` points.
Lock tressLock(float lane, float length) {
    Lock lock;
    for (float down = 0; down < length; down += 2) {
        // `spread` grows from about 0.08 at the top to 1 at 120 points down, so the locks start
        // thin and close together and fan out.
        const float angle = 2 * kPi * down / kWaveLength, spread = std::sqrt(ease(-6, 120, down));
        const float aside = (lane - 0.5f) * 104 * spread - 17 * std::sin(angle);
        const float light = std::sin(angle - 0.3f);
        lock.push_back({{kMiddle + aside, kTop + down},
                        17 * spread,
                        kMainTone + 0.02f + 0.07f * light,
                        0.8f * ease(0.8f, 1, light)});
    }
    return lock;
}

}  // namespace

Sheet drawSwatch() {
    Sheet sheet;
    // The outer locks come first and the middle one last, so that it lies on top.
    for (const int i : {0, 4, 1, 3, 2}) {
        const float lane = i / 4.0f;
        Lock lock = tressLock(lane, 112 + 16 * std::sin(lane * kPi));
        addCurl(lock, 75, 1.9f - lane * 0.7f);
        // The taper follows the curl, so that it narrows the curl's end and not the place where it
        // begins.
        taper(lock, 80);
        sheet.paint(lock, {.lane = lane * 0.8f, .highlighted = i % 2 == 0});
    }
    sheet.outline();
    return sheet;
}

Image toIcon(const Image& picture) {
    const Canvas source(picture.cropped(picture.visibleBounds()));
    // The longer side becomes 90 of the 92 pixels, which leaves one free at either end.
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
