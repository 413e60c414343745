/*
 * Plans the pictures of hair as jobs: each names the files it writes and the files it needs, and
 * holds a function that does the drawing later. Most go through `dyeingJob`, which adds the colour
 * table to the needs; its callers mostly draw a shape once and then dye it in many colours, since
 * only the dye differs from file to file. The mask job reads pictures that section jobs write, so
 * the names in its needs are what ties the two together. Because the functions run after `addJobs`
 * has returned, they hold copies of whatever they use.
 */
#include "assetgen/hair/HairJobs.h"

#include <array>

#include "assetgen/hair/DyeSet.h"
#include "assetgen/hair/Icons.h"
#include "assetgen/hair/Pieces.h"
#include "assetgen/hair/Sections.h"
#include "assetgen/hair/WashHair.h"
#include "assetgen/picture/Canvas.h"
#include "assetgen/picture/ImageFiles.h"

namespace assetgen::hair {
namespace {

using std::to_string;

const std::string kStyleFolder = "content/hair_style/";
const std::string kDyeFolder = "content/hair_dye/total/";
const std::string kWashFolder = "studio/animation/hair_wash/replace/";
const std::string kColourTable = "content/hair_dye/colours.json";
/// All four models have the same head and neck.
const std::string kBody = "studio/animation/hair_style/repalce/h_model1.png";
// Built from `kWashFolder`, so it must stay below it: these strings are initialised from top to
// bottom.
const std::string kBodyInCape = kWashFolder + "hairSalon/1.png";

constexpr int kModels = 4;
constexpr int kMaskWidth = 768, kMaskHeight = 1136;
// `Wet` and `Messy` are left out, so no section pictures are made for them. The numbers of the
// styles listed here end up in file names.
constexpr std::array kStyles{Style::Natural, Style::BigCurls, Style::Ringlets,
                             Style::Crimped, Style::Coils,    Style::Straight};
constexpr std::array kDyeKinds{DyeKind::Single, DyeKind::Mixed, DyeKind::Highlight};
// The first single colour; `sectionName` puts its pictures in folder 0.
constexpr DyeId kNaturalColour{DyeKind::Single, 1};
constexpr PixelRect kWholeSheet{0, 0, kSheetWidth, kSheetHeight};

/// The part of the sheet that a bone shows, given its centre in design points, y up.
constexpr PixelRect areaAround(int x, int y, int width) {
    // Turns y up into y down and a centre into a corner. For (200, 430) and a width of 280, x is
    // 200 - 140 = 60 and y is 960 - 430 - 430 = 100.
    constexpr int kHeight = 860;
    return {x - width / 2, kSheetHeight - y - kHeight / 2, width, kHeight};
}

// Ties a section to the part of the sheet that its pictures show. The order of the table below
// matters to `maskJob`, where the earlier bone wins.
struct SectionBone {
    Section section;
    PixelRect area;
    /// The colour that stands for the section in the touch mask.
    Rgba maskColour;

    // The window moves 5 to the right and 2 up, so the same hair lies 5 further left and 2 lower
    // in a highlight picture than in the others.
    PixelRect highlightArea() const { return {area.x + 5, area.y - 2, area.width, area.height}; }
};

// These follow the bones of the armature "hair style".
constexpr std::array<SectionBone, 5> kSectionBones{{
    {Section::FrontLeft, areaAround(200, 430, 280), {10, 0, 140, 255}},
    {Section::BackLeft, areaAround(205, 461, 340), {60, 200, 61, 255}},
    {Section::FrontRight, areaAround(430, 432, 280), {120, 43, 61, 255}},
    {Section::BackRight, areaAround(426, 462, 340), {180, 115, 61, 255}},
    {Section::Fringe, areaAround(314, 449, 340), {250, 115, 61, 255}},
}};
constexpr PixelRect kPieceArea = areaAround(331, 527, 600);
// The centre is 2 higher than in `kPieceArea`, which moves the window up from y 3 to y 1.
constexpr PixelRect kPieceHighlightArea = areaAround(331, 529, 600);

std::string png(int number) {
    return to_string(number) + ".png";
}

std::string folderOf(DyeKind kind) {
    return kind == DyeKind::Single ? "pure/" : kind == DyeKind::Mixed ? "mix/" : "choose/";
}

/// Lays a picture of the whole design area over one of a part of it.
Image withOverlay(const Image& hair, const PixelRect& area, const Image& overlay) {
    Canvas canvas(hair);
    // The shift brings the area's corner to the canvas's origin: for `kPieceArea`, the overlay's
    // pixel (31, 3) lands on (0, 0). What lies outside the area falls off the canvas.
    cairo_set_source_surface(canvas.context(), Canvas(overlay).surface(), -area.x, -area.y);
    cairo_paint(canvas.context());
    return canvas.image();
}

/// The pictures of one shape, each with its dye.
using Dyeings = std::vector<std::pair<std::string, DyeId>>;

/// A job that writes the pictures; `run` gets the dyes from `kColourTable`.
Job dyeingJob(const Dyeings& dyeings, std::vector<std::string> needs,
              std::function<void(const JobFiles&, const DyeSet&)> run) {
    // The table is read when the job runs, not when it is planned, so the file need not exist
    // before then.
    Job job{.run = [run](const JobFiles& files) { run(files, DyeSet(files.input(kColourTable))); },
            .needs = std::move(needs)};
    job.needs.push_back(kColourTable);
    for (const auto& [name, dye] : dyeings) {
        job.outputs.push_back(name);
    }
    return job;
}

// Single colours count from 0 in their folder names and the other kinds from 1. Single dye 1 in
// style 1 at length 3 gives "content/hair_style/0/", the section's number and "/1_3.png"; mixed
// dye 2 gives "content/hair_dye/total/piece/mix/2/" and the same ending.
std::string sectionName(DyeId dye, Section section, Style style, int length) {
    const std::string colour =
        dye.kind == DyeKind::Single
            ? kStyleFolder + to_string(dye.number - 1)
            : kDyeFolder + "piece/" + folderOf(dye.kind) + to_string(dye.number);
    return colour + "/" + to_string(static_cast<int>(section)) + "/" +
           to_string(static_cast<int>(style)) + "_" + png(length);
}

Job sectionJob(const SectionBone& bone, Style style, int length) {
    Dyeings dyeings;
    for (const DyeKind kind : kDyeKinds) {
        for (int number = 1; number <= countOf(kind); ++number) {
            dyeings.push_back(
                {sectionName({kind, number}, bone.section, style, length), {kind, number}});
        }
    }
    return dyeingJob(dyeings, {}, [=](const JobFiles& files, const DyeSet& dyes) {
        // Drawn once for all the dyes, so that the locks lie alike in every colour.
        const Sheet sheet = drawSection(bone.section, style, length);
        for (const auto& [name, dye] : dyeings) {
            const PixelRect area =
                dye.kind == DyeKind::Highlight ? bone.highlightArea() : bone.area;
            writePalettePng(dyes[dye].apply(sheet, area, runOf(bone.section, length)),
                            files.output(name));
        }
    });
}

Job pieceJob(Piece piece, const std::string& family, int number) {
    Dyeings dyeings;
    for (const DyeKind kind : kDyeKinds) {
        // The dye station also asks for highlights by the number of the last single colour.
        const int colours = countOf(kind == DyeKind::Mixed ? kind : DyeKind::Single);
        for (int colour = 1; colour <= colours; ++colour) {
            // Colour and hairdo change places between the kinds. For the third braid in colour 2,
            // a single dye gives "braids/pure/2/3.png" and a mixed one "braids/mix/3/2.png".
            const std::string file = kind == DyeKind::Single
                                         ? to_string(colour) + "/" + png(number)
                                         : to_string(number) + "/" + png(colour);
            dyeings.push_back({kDyeFolder + family + "/" + folderOf(kind) + file, {kind, colour}});
        }
    }
    const std::string ribbonsName = kDyeFolder + family + "/ribbons/" + png(number);
    return dyeingJob(dyeings, {kBody, ribbonsName}, [=](const JobFiles& files, const DyeSet& dyes) {
        const Hairdo hairdo = drawPiece(piece, readPng(files.input(kBody)));
        const Image ribbons = readPng(files.input(ribbonsName));
        // Highlight pictures are written without the ribbons, so the hair beneath the ribbons is
        // taken out of a copy. The whole sheet is still needed for the other kinds, which get the
        // ribbons laid on top.
        Sheet uncovered = hairdo.sheet;
        uncovered.hideBehind(ribbons);
        for (const auto& [name, dye] : dyeings) {
            if (dye.kind == DyeKind::Highlight) {
                writePalettePng(dyes[dye].apply(uncovered, kPieceHighlightArea, {}),
                                files.output(name));
            } else {
                const Image hair = dyes[dye].apply(hairdo.sheet, kPieceArea, hairdo.run);
                writePng(withOverlay(hair, kPieceArea, ribbons), files.output(name));
            }
        }
    });
}

Job swatchJob(const std::string& family) {
    Dyeings dyeings;
    for (const DyeKind kind : kDyeKinds) {
        // For braids and buns, "pure/icon" holds the hairdos themselves.
        const bool besideHairdos = kind == DyeKind::Single && family != "piece";
        // For braids, single colour 3 goes to "braids/pure/icon_1/3.png" and mixed colour 3 to
        // "braids/mix/icon/3.png"; for "piece", both kinds use "icon/".
        const std::string folder =
            kDyeFolder + family + "/" + folderOf(kind) + (besideHairdos ? "icon_1/" : "icon/");
        for (int number = 1; number <= countOf(kind); ++number) {
            dyeings.push_back({folder + png(number), {kind, number}});
        }
    }
    return dyeingJob(dyeings, {}, [=](const JobFiles& files, const DyeSet& dyes) {
        const Sheet swatch = drawSwatch();
        // Serves as the ground for the highlights, so that their icons show them on a whole tress.
        const Image natural = dyes[kNaturalColour].apply(swatch, kWholeSheet, {});
        for (const auto& [name, dye] : dyeings) {
            Image picture = dyes[dye].apply(swatch, kWholeSheet, kSwatchRun);
            if (dye.kind == DyeKind::Highlight)
                picture = withOverlay(natural, kWholeSheet, picture);
            // The icon is trimmed to what is visible, so the highlights must be laid over the
            // natural tress before this.
            writePng(toIcon(picture), files.output(name));
        }
    });
}

/// A job for one picture of the wash station's hair, with another picture over it if one is named.
Job washJob(const std::string& file, std::function<Sheet(const Image& body)> draw,
            const std::string& overlay = {}, Image (*finish)(Image) = nullptr) {
    const std::string name = kWashFolder + file;
    std::vector<std::string> needs{kBodyInCape};
    // The overlay goes in last, because the function below finds it with `needs.back()`.
    // `dyeingJob` adds the colour table to its own copy, so it does not get in the way.
    if (!overlay.empty()) needs.push_back(kWashFolder + overlay);
    return dyeingJob(
        {{name, kNaturalColour}}, needs, [=](const JobFiles& files, const DyeSet& dyes) {
            Image hair = dyes[kNaturalColour].apply(draw(readPng(files.input(kBodyInCape))),
                                                    kWholeSheet, {});
            // This comes before the overlay, so that only the hair is changed and not the picture
            // laid over it.
            if (finish) hair = finish(std::move(hair));
            if (!overlay.empty())
                hair = withOverlay(hair, kWholeSheet, readPng(files.input(needs.back())));
            writePng(hair, files.output(name));
        });
}

// Plans three pictures for each model and two that all models share, 14 jobs in all. Only the
// messy hair is drawn by the model's number; the wet and dry pictures use the same drawing
// function for each model.
void addWashJobs(std::vector<Job>& jobs) {
    for (int model = 1; model <= kModels; ++model) {
        // The number is copied, since the loop is over by the time the hair is drawn.
        const auto messy = [model](const Image& body) { return drawMessyHair(body, model); };
        jobs.push_back(washJob("hair_d/" + png(model), messy, "dirt/" + png(model), dulled));
        jobs.push_back(washJob("hair_wet/" + png(model), drawWetHair));
        jobs.push_back(washJob("hair_dry/" + png(model), drawDryHair));
    }
    jobs.push_back(washJob("water.png", drawRinsedHair, "drops.png"));
    const std::string conditioner = kWashFolder + "conditioner.png";
    jobs.push_back({.outputs = {conditioner}, .run = [=](const JobFiles& files) {
                        writePng(drawConditioner(), files.output(conditioner));
                    }});
}

/// The touch mask of the initial hair, as the game would rebuild it.
Job maskJob() {
    static const std::string kName = "bg/mask.png";
    // Gives the name under which `sectionJob` writes the picture in the natural colour. Needs and
    // reading both go through it, so they cannot drift apart.
    const auto initial = [](const SectionBone& bone) {
        return sectionName(kNaturalColour, bone.section, Style::Natural, kLongest);
    };
    Job job{.outputs = {kName}, .run = [initial](const JobFiles& files) {
                Image mask(kMaskWidth, kMaskHeight);
                for (const SectionBone& bone : kSectionBones) {
                    const Image hair = readPng(files.input(initial(bone)));
                    for (int y = 0; y < hair.height; ++y) {
                        for (int x = 0; x < hair.width; ++x) {
                            // The sheet sits at the lower left of the taller mask, 1136 - 960 =
                            // 176 rows down. The front left picture starts at y 100, so its top
                            // row is row 276 and its 860 rows end exactly at the mask's edge; an
                            // area set any lower would run past it.
                            Rgba& pixel = mask.at(bone.area.x + x,
                                                  mask.height - kSheetHeight + bone.area.y + y);
                            // A pixel keeps the first colour it gets, so front sections win over
                            // back ones and the fringe fills only what is left. Even the faintest
                            // hair counts as touchable.
                            if (pixel.a == 0 && hair.at(x, y).a > 0) pixel = bone.maskColour;
                        }
                    }
                }
                writePng(mask, files.output(kName));
            }};
    for (const SectionBone& bone : kSectionBones) {
        job.needs.push_back(initial(bone));
    }
    return job;
}

// Plans an empty picture as large as the area, 280 by 860 for a front section.
Job blankJob(const std::string& file, const PixelRect& area) {
    const std::string name = kStyleFolder + "blank/" + file;
    return {.outputs = {name}, .run = [=](const JobFiles& files) {
                writePng(Image(area.width, area.height), files.output(name));
            }};
}

}  // namespace

// Each section, style and length is a job of its own that writes all its dyes. The family names
// given here become folder names, and `swatchJob` also chooses a folder by them.
void addJobs(std::vector<Job>& jobs) {
    for (const SectionBone& bone : kSectionBones) {
        jobs.push_back(blankJob(png(static_cast<int>(bone.section)), bone.area));
        for (const Style style : kStyles) {
            for (int length = 1; length <= kLongest; ++length) {
                jobs.push_back(sectionJob(bone, style, length));
            }
        }
    }
    jobs.push_back(maskJob());

    jobs.push_back(blankJob("piece.png", kPieceArea));
    constexpr std::array kBraids{Piece::TwinPlaits, Piece::SidePlait, Piece::CrownPlait};
    constexpr std::array kBuns{Piece::TopBun, Piece::TwinBuns, Piece::SideBun};
    // One index serves both arrays, so they must be equally long. A hairdo's place in its array,
    // counted from 1, is the number of its pictures and of its ribbons.
    for (int i = 0; i < std::ssize(kBraids); ++i) {
        jobs.push_back(pieceJob(kBraids[i], "braids", i + 1));
        jobs.push_back(pieceJob(kBuns[i], "bun", i + 1));
    }

    for (const char* family : {"piece", "braids", "bun"}) {
        jobs.push_back(swatchJob(family));
    }
    addWashJobs(jobs);
}

}  // namespace assetgen::hair
