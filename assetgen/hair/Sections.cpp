#include "assetgen/hair/Sections.h"

#include <array>

namespace assetgen::hair {
namespace {

constexpr std::array<float, kLongest> kHems{448, 528, 606, 790};
constexpr std::array<float, kLongest> kFringeHems{217, 234, 251, 268};

/// Short hair turns under like a bob; long hair hardly does.
float bobTurn(int length) {
    return 0.3f + 0.36f * (kLongest - length);
}

/// From the parting round the temple, behind the ear and over the shoulder.
Sheet drawFront(Style style, int length, Dice& dice) {
    const Fall fall{
        .inner = {{332, 148},
                  {292, 159},
                  {250, 192},
                  {218, 250},
                  {202, 315},
                  {188, 385},
                  {203, 470},
                  {230, 570},
                  {246, 690},
                  {248, 830}},
        .outer = {{332, 123},
                  {276, 115},
                  {212, 140},
                  {190, 200},
                  {164, 285},
                  {151, 375},
                  {146, 470},
                  {142, 570},
                  {138, 690},
                  {150, 830}},
        .hem =
            [length](float lane) {
                return kHems[length - 1] - 36 * length * (lane - 0.4f) * (lane - 0.4f);
            },
        // The outer ringlet stays dark: beside the outer lit lock, the two would make one patch of
        // highlights.
        .ringlets = {0.76f, 0.34f},
        .freeBelow = 262,
        // Beside the face only the outer locks wave, so that cheek and ear lobe stay free.
        .freedom = [](float lane,
                      float y) { return blend(0.1f + 0.45f * lane, 1.0f, ease(400, 500, y)); },
        .ringletDrop = [](float lane) { return 270 - 310 * lane; },
        .turnUnder = [length](float lane) { return bobTurn(length) * lane * 0.8f; },
    };
    Sheet sheet;
    paintFall(sheet, fall, style, dice);
    sheet.outline();
    sheet.castShadow();
    if (style != Style::Coils) endAtParting(sheet);
    return sheet;
}

/// Whether a point lies well inside the model's head.
bool isBehindHead(Point at) {
    const float aside = (at.x - kMiddle) / 108, down = at.y - 310;
    return std::hypot(aside, down / (down < 0 ? 175 : 160)) < 1;
}

/// The hair behind the neck, and the wide mass that frames the front section.
Sheet drawBack(Style style, int length, Dice& dice) {
    const float hem = kHems[length - 1] + 6;
    const Fall nape{
        .inner = {{312, 240}, {312, 330}, {312, 420}, {312, 520}, {312, 620}, {312, 720}},
        .outer = {{200, 240}, {170, 330}, {158, 420}, {154, 520}, {150, 620}, {150, 720}},
        .hem = [hem](float lane) { return std::min(hem + 24 * (1 - lane), 670.0f); },
        .locks = 5,
        .ringlets = {0.22f, 0.5f, 0.8f},
        .turnUnder = [length](float lane) { return bobTurn(length) * lane / 2; },
    };
    // Coils stand up from the head.
    const float lift = style == Style::Coils ? 24 : 0;
    const Fall side{
        .inner = {{318, 140},
                  {280, 146},
                  {236, 176},
                  {204, 230},
                  {188, 300},
                  {180, 380},
                  {182, 470},
                  {186, 570},
                  {188, 690},
                  {190, 830}},
        .outer = {{318, 117 - lift},
                  {264, 111 - lift * 0.7f},
                  {190, 135 - lift / 3},
                  {118, 200},
                  {118, 285},
                  {120, 375},
                  {118, 470},
                  {120, 570},
                  {120, 690},
                  {130, 830}},
        .hem = [hem, length](float lane) { return hem - (22 + 9 * length) * lane * lane; },
        .locks = 5,
        .ringlets = {0.25f, 0.52f, 0.8f},
        .limit = {kMiddle - 6, 92},
        .freeBelow = 250,
        // The outer locks wave less, so that the item rack beside the head never covers them.
        .freedom = [](float lane, float) { return 0.85f - 0.4f * ease(0.55f, 1, lane); },
        .turnUnder = [length](float lane) { return bobTurn(length) * (0.3f + 0.7f * lane); },
    };
    Sheet sheet;
    paintFall(sheet, nape, style, dice);
    paintFall(sheet, side, style, dice);
    // It lies in the shade of the head and of the front section.
    sheet.relight(
        [](Point at) { return -0.045f - 0.15f * ease(90, 190, at.x) * ease(130, 260, at.y); });
    sheet.outline();
    // The touch mask puts this section above others, whose bands it must not take.
    sheet.keep([](Point at) { return isBehindHead(at) ? 0.0f : 1.0f; });
    if (style != Style::Coils) endAtParting(sheet);
    return sheet;
}

/// A few plump locks that part in the middle and each roll outwards into a curl.
void paintCurledFringe(Sheet& sheet, float hem) {
    for (const float aside : {82.0f, 50.0f, 13.0f}) {
        for (const float side : {-1.0f, 1.0f}) {
            const float bottom = hem - 33 + aside * aside / 900;
            const Curve spine{{kMiddle + side * aside * 0.2f, 138},
                              {kMiddle + side * aside * 0.72f, blend(138.0f, bottom, 0.42f)},
                              {kMiddle + side * aside * 1.12f, bottom}};
            Lock lock = lockAlong(spline(spine), 19);
            lightCrown(lock);
            sheet.paint(lock, Finish{.lane = 0.5f - side * aside / 200}.shaded(0.16f));
        }
    }
    for (const float aside : {96.0f, 62.0f, 25.0f}) {
        for (const float side : {-1.0f, 1.0f}) {
            const float bottom = hem - 40 + aside * aside / 1200;
            const Curve spine{{kMiddle + side * aside * 0.1f, 136},
                              {kMiddle + side * aside * 0.85f, blend(136.0f, bottom, 0.45f)},
                              {kMiddle + side * (aside + 12), bottom}};
            Lock lock = lockAlong(spline(spine), 14);
            lightCrown(lock);
            addCurl(lock, 84, side * 5.6f);
            taper(lock, 115);
            sheet.paint(lock, {.tone = 0.02f,
                               .shadow = 0.4f,
                               .lane = 0.5f - side * aside / 200,
                               .highlighted = aside == 62});
        }
    }
}

/// Fans out from under the parting. Its sides hide under the front sections.
Sheet drawFringe(Style style, int length, Dice& dice) {
    const Curve left{{306, 132}, {262, 150}, {228, 185}, {207, 230}, {198, 280}, {197, 330}};
    const float sweep = style == Style::Natural ? 0.75f : 0;
    const Fall fall{
        .inner = mirrored(left),
        .outer = left,
        .hem =
            [length, style](float lane) {
                const float aside = std::abs(2 * lane - 1);
                return kFringeHems[length - 1] + (style == Style::Ringlets ? 6 : 0) +
                       (10 + 8 * length) * ease(0.68f, 1, aside);
            },
        .locks = 9,
        .ringlets = {0.14f, 0.38f, 0.62f, 0.86f},
        .limit = {kSheetWidth, 150},
        .freeBelow = 170,
        .scale = 0.45f,
        .freedom = [style](float, float) { return style == Style::Crimped ? 1.0f : 0.0f; },
        .ringletDrop = [](float lane) { return 10 + 70 * std::abs(lane - 0.5f); },
        .turnUnder = [sweep](float lane) { return (lane - 0.5f) * 0.7f + sweep; },
    };
    Sheet sheet;
    if (style == Style::BigCurls) {
        paintCurledFringe(sheet, kFringeHems[length - 1]);
    } else {
        paintFall(sheet, fall, style, dice);
    }
    sheet.outline();
    sheet.castShadow();
    // Nothing may show above the parting.
    sheet.keep([](Point at) { return ease(128, 134, at.y); });
    return sheet;
}

}  // namespace

Run runOf(Section section, int length) {
    return {150, kHems[(section == Section::Fringe ? kLongest - 1 : length) - 1] - 40};
}

Sheet drawSection(Section section, Style style, int length) {
    // All lengths share their dice, so that a cut leaves the hair above it as it was.
    Dice dice(static_cast<int>(section) * 10 + static_cast<int>(style));
    if (section == Section::Fringe) return drawFringe(style, length, dice);
    const bool front = section == Section::FrontLeft || section == Section::FrontRight;
    Sheet sheet = front ? drawFront(style, length, dice) : drawBack(style, length, dice);
    if (section == Section::FrontRight || section == Section::BackRight) sheet.mirror();
    return sheet;
}

}  // namespace assetgen::hair
