/*
 * Measures the hair pictures of the built package pixel by pixel: whether they exist at the right
 * size, can be hit, leave the face free, show each cut and keep clear of the item rack. shapesOf
 * names the files, placed sets a section into the 640 by 960 design area, and the tests then read
 * alpha there. Places count y upwards and image rows count downwards, so heights are turned over
 * wherever the two meet. The test of highlights on twists paints its own sheets instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "assetgen/hair/Twists.h"
#include "assetgen/picture/ImageFiles.h"

namespace assetgen {
namespace {

using std::to_string;

constexpr int kWidth = 640, kHeight = 960;

/// A place in the design area, y up.
struct Place {
    int x, y;
};

/// Where the armature puts the centre of each section's picture.
constexpr std::array<Place, 5> kCentres{
    {{200, 430}, {205, 461}, {430, 432}, {426, 462}, {314, 449}}};

Image picture(const std::string& name) {
    return readPng(std::filesystem::path(SALON_PACKAGE_DIR) / name);
}

/// The file of each style and length, below a colour's folder.
std::vector<std::string> shapesOf(int section) {
    // Six styles of four lengths give 24 names, with the lengths of one style side by side: index
    // 5 in section 2 is /2/2_2.png. The test of cuts relies on this order when it pairs
    // neighbours.
    std::vector<std::string> files;
    for (const int style : {1, 2, 3, 4, 5, 8}) {
        for (int length = 1; length <= 4; ++length) {
            files.push_back("/" + to_string(section) + "/" + to_string(style) + "_" +
                            to_string(length) + ".png");
        }
    }
    return files;
}

/// A section in the natural colour where it stands in the design area.
Image placed(int section, const std::string& shape) {
    const Image hair = picture("content/hair_style/0" + shape);
    const Place centre = kCentres[section - 1];
    Image area(kWidth, kHeight);
    // Turns the centre into the top left corner that paste takes. A picture of 100 by 100 in
    // section 1, centred on 200, 430, lands at column 150 and row 960 - 430 - 50 = 480.
    area.paste(hair, centre.x - hair.width / 2, kHeight - centre.y - hair.height / 2);
    return area;
}

// The picture must have the size of its bone's blank, and what is drawn must leave at least one
// clear pixel on all four sides. Hair that touches an edge counts as cut off, and a width of zero
// means that nothing is drawn.
void expectWholeOnBone(const std::string& name, const Image& blank) {
    const Image hair = picture(name);
    const PixelRect drawn = hair.visibleBounds();
    EXPECT_EQ(std::pair(hair.width, hair.height), std::pair(blank.width, blank.height)) << name;
    EXPECT_TRUE(drawn.width > 0 && drawn.x > 0 && drawn.y > 0 &&
                drawn.x + drawn.width < hair.width && drawn.y + drawn.height < hair.height)
        << name << " is empty or cut off";
}

/// The greatest height of a rectangle `width` wide that lies on `hair` and nowhere on `above`.
int tallestFreeBand(const Image& hair, const Image& above, int width) {
    // heights[x] counts the unbroken rows, down to the current one, in which a free run of at
    // least `width` pixels ends at column x, so its largest value is the height of a free
    // rectangle. With a width of 3 and free columns 10 to 14, columns 12, 13 and 14 grow by one
    // and the others fall back to 0.
    std::vector<int> heights(kWidth);
    int tallest = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0, run = 0; x < kWidth; ++x) {
            run = hair.at(x, y).a > 0 && above.at(x, y).a == 0 ? run + 1 : 0;
            heights[x] = run >= width ? heights[x] + 1 : 0;
            tallest = std::max(tallest, heights[x]);
        }
    }
    return tallest;
}

TEST(HairPictures, EverySectionExistsInEveryDyeAndFitsItsBone) {
    // Twenty folders: eight plain colours, six mixes and six sets of highlights. With 24 shapes in
    // five sections that makes 2400 pictures.
    std::vector<std::string> dyes;
    for (int i = 0; i < 8; ++i) {
        dyes.push_back("content/hair_style/" + to_string(i));
    }
    for (int i = 1; i <= 6; ++i) {
        dyes.push_back("content/hair_dye/total/piece/mix/" + to_string(i));
        dyes.push_back("content/hair_dye/total/piece/choose/" + to_string(i));
    }
    for (int section = 1; section <= 5; ++section) {
        const Image blank = picture("content/hair_style/blank/" + to_string(section) + ".png");
        for (const std::string& shape : shapesOf(section)) {
            for (const std::string& dye : dyes) {
                expectWholeOnBone(dye + shape, blank);
            }
        }
    }
}

TEST(HairPictures, EveryPieceExistsInEveryDyeAndFitsItsBone) {
    const Image blank = picture("content/hair_style/blank/piece.png");
    for (const std::string family : {"braids/", "bun/"}) {
        const auto expectPiece = [&](const std::string& kind, int folder, int file) {
            expectWholeOnBone("content/hair_dye/total/" + family + kind + to_string(folder) + "/" +
                                  to_string(file) + ".png",
                              blank);
        };
        for (int piece = 1; piece <= 3; ++piece) {
            for (int colour = 1; colour <= 8; ++colour) {
                // The pure folders are named by colour and hold pieces, while the choose and mix
                // folders are named by piece and hold colours, hence the swapped arguments.
                expectPiece("pure/", colour, piece);
                expectPiece("choose/", piece, colour);
                if (colour <= 6) expectPiece("mix/", piece, colour);
            }
        }
    }
}

TEST(HairPictures, EverySectionCanBeHitWhateverLiesAboveIt) {
    // All shapes of the lower-numbered sections at once: worse than any real combination.
    Image above(kWidth, kHeight);
    for (int section = 1; section <= 5; ++section) {
        // The shapes of this section gather in a copy, because they replace one another on the
        // head and must not count as lying above each other. Section 1 is therefore measured with
        // nothing above it.
        Image next = above;
        for (const std::string& shape : shapesOf(section)) {
            const Image hair = placed(section, shape);
            EXPECT_GE(tallestFreeBand(hair, above, 45), 30) << shape;
            for (std::size_t i = 0; i < hair.pixels.size(); ++i) {
                // The combined value is no real alpha, but it is zero exactly where all the shapes
                // so far are clear, which is what the band search asks.
                next.pixels[i].a |= hair.pixels[i].a;
            }
        }
        above = next;
    }
}

TEST(HairPictures, NoSectionHidesBrowsEyesCheeksOrEarLobes) {
    constexpr std::array<Place, 6> kLeftFeatures{
        {{264, 690}, {288, 683}, {234, 630}, {236, 570}, {208, 572}, {250, 530}}};
    for (const int section : {1, 3, 5}) {
        for (const std::string& shape : shapesOf(section)) {
            const Image hair = placed(section, shape);
            for (const auto [x, y] : kLeftFeatures) {
                // Each feature is also checked in its mirror image about the middle: 264, 690
                // reads row 270 in columns 264 and 376. The more opaque of the two must stay below
                // half.
                EXPECT_LT(std::max(hair.at(x, kHeight - y).a, hair.at(kWidth - x, kHeight - y).a),
                          128)
                    << shape << " at " << x << ", " << y;
            }
        }
    }
}

TEST(HairPictures, EveryCutAndEveryGrowthShowsAboveTheCounter) {
    // The counter's frosted screen hides everything below about y = 300; the margin is for
    // frames that show it a little higher.
    constexpr int kCounterTop = 320;
    for (int section = 1; section <= 4; ++section) {
        const std::vector<std::string> shapes = shapesOf(section);
        for (std::size_t i = 0; i + 1 < shapes.size(); ++i) {
            if (i % 4 == 3) continue;  // the longest of one style, and the shortest of the next
            const Image longer = placed(section, shapes[i + 1]),
                        shorter = placed(section, shapes[i]);
            int changed = 0;
            // Rows count from the top, so this stops at row 639, just above y = 320.
            for (int y = 0; y < kHeight - kCounterTop; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // A pixel counts when it crosses half opacity between the two lengths: 100
                    // against 140 does, 140 against 255 doesn't. Faint changes at the edges thus
                    // add nothing.
                    changed += (longer.at(x, y).a >= 128) != (shorter.at(x, y).a >= 128);
                }
            }
            EXPECT_GE(changed, 3000) << section << shapes[i] << " to " << shapes[i + 1];
        }
    }
}

TEST(HairPictures, HighlightsOnPlaitsAndBunsRunInStreaksThatFadeBeforeTheLocksSides) {
    using namespace hair;
    Dice dice(3);
    const std::pair<const char*, std::function<void(Sheet&)>> kTwists[] = {
        {"plait",
         [](Sheet& sheet) {
             paintPlait(sheet, spline({{300, 300}, {310, 700}}), 40, 24);
         }},
        {"tuft",
         [&](Sheet& sheet) {
             paintTuft(sheet, {{300, 300}, {300, 420}}, 40, dice);
         }},
        {"swirl",
         [](Sheet& sheet) {
             paintSwirl(sheet, {320, 400}, 66);
         }},
        {"bun",
         [](Sheet& sheet) {
             paintBun(sheet, {320, 400}, {86, 60});
         }},
    };
    for (const auto& [name, paint] : kTwists) {
        Sheet sheet;
        paint(sheet);
        // Both sums are weighted by alpha. A solid pixel with highlight 0.5 adds 1 to each, one
        // with highlight 1 adds to lit alone. The floor under lit keeps a handful of pixels from
        // deciding the ratio.
        float lit = 0, soft = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Shade& shade = sheet.at(x, y);
                lit += shade.alpha * (shade.highlight > 0.05f);
                soft += shade.alpha * (shade.highlight > 0.05f && shade.highlight < 0.95f);
            }
        }
        // A flat stamp would be all or nothing but for where locks overlap.
        EXPECT_GT(lit, 400) << name;
        EXPECT_GT(soft, 0.4 * lit) << name;
    }
}

TEST(HairPictures, TheInitialMaskNamesTheSectionUnderTheFinger) {
    const Image mask = picture("bg/mask.png");
    const std::pair<Place, int> kReds[] = {{{185, 500}, 10},  {{120, 500}, 60},  {{455, 500}, 120},
                                           {{520, 500}, 180}, {{320, 745}, 250}, {{320, 580}, 0}};
    for (const auto& [place, red] : kReds) {
        // The red must match exactly, so a mask whose colours were blended or rounded at these
        // points would fail.
        EXPECT_EQ(mask.at(place.x, mask.height - place.y).r, red) << place.x << ", " << place.y;
    }
}

/// Where the item rack stands in the design area (y up) at the narrowest frames. The layout places
/// it from the screen's right edge, so wider frames only move it further out.
struct Rack {
    int left, bottom, top;
};

// Adds the position of the rack's first child to that of the rack itself, then trims the clear
// border of its picture. With y = 100, a picture 200 high and drawn rows 10 to 189, the rack
// reaches from 110 to 290.
Rack rackOfTheLayout() {
    std::ifstream file(std::filesystem::path(SALON_PACKAGE_DIR) / "ui/hair_diy.csb");
    // The layout may contain comments, and input that doesn't parse throws here rather than giving
    // an empty layout.
    const auto layout = nlohmann::json::parse(file, nullptr, true, /*ignore_comments=*/true);
    for (const auto& node : layout.at("children")) {
        if (node.value("name", "") != "make_item") continue;
        const auto& back = node.at("children").at(0);
        const Image frame = picture("ui/" + back.at("image").get<std::string>());
        const PixelRect drawn = frame.visibleBounds();
        const int x = node.at("position")[0].get<int>() + back.at("position")[0].get<int>(),
                  y = node.at("position")[1].get<int>() + back.at("position")[1].get<int>();
        return {x + drawn.x, y + frame.height - drawn.y - drawn.height, y + frame.height - drawn.y};
    }
    ADD_FAILURE() << "the layout has no item rack";
    return {};
}

/// The rightmost column in which a picture centred on `centre` shows hair beside the rack.
int rightmostBesideRack(const Image& hair, Place centre, const Rack& rack) {
    constexpr int kShown = 24;
    const int left = centre.x - hair.width / 2, top = centre.y + hair.height / 2;
    int rightmost = 0;
    for (int y = 0; y < hair.height; ++y) {
        if (top - y < rack.bottom || top - y > rack.top) continue;
        // Scans each row from the right and stops at the best column so far, since nothing further
        // left can change the result. If no hair stands beside the rack the result stays 0, which
        // passes the caller's check.
        for (int x = hair.width - 1; x >= 0 && left + x > rightmost; --x) {
            if (hair.at(x, y).a > kShown) rightmost = left + x;
        }
    }
    return rightmost;
}

TEST(HairPictures, NoHairOnTheHeadRunsUnderTheItemRack) {
    // The eye takes in the rack's frame and a curl that touches it as one.
    constexpr int kMargin = 6;
    const Rack rack = rackOfTheLayout();
    // Without a rack the function above returns zeros. Stopping here avoids a failure for each
    // picture on top of the one already reported.
    ASSERT_GT(rack.left, 320);
    const auto expectClear = [&](const std::string& name, Place centre) {
        EXPECT_LT(rightmostBesideRack(picture(name), centre, rack), rack.left - kMargin) << name;
    };
    for (int section = 1; section <= 5; ++section) {
        const Place centre = kCentres[section - 1];
        for (const std::string& shape : shapesOf(section)) {
            for (int colour = 0; colour < 8; ++colour) {
                expectClear("content/hair_style/" + to_string(colour) + shape, centre);
            }
            for (int colour = 1; colour <= 6; ++colour) {
                expectClear("content/hair_dye/total/piece/mix/" + to_string(colour) + shape,
                            centre);
                // Highlights stand 5 to the right of and 2 above their section.
                expectClear("content/hair_dye/total/piece/choose/" + to_string(colour) + shape,
                            {centre.x + 5, centre.y + 2});
            }
        }
    }
    // The dyed piece's bone and the chosen piece's.
    constexpr Place kDyed{331, 527}, kChosen{331, 529};
    for (const std::string family : {"braids/", "bun/"}) {
        const std::string folder = "content/hair_dye/total/" + family;
        for (int piece = 1; piece <= 3; ++piece) {
            for (int colour = 1; colour <= 8; ++colour) {
                const std::string file = "/" + to_string(colour) + ".png";
                expectClear(folder + "pure/" + to_string(colour) + "/" + to_string(piece) + ".png",
                            kDyed);
                expectClear(folder + "choose/" + to_string(piece) + file, kChosen);
                if (colour <= 6) expectClear(folder + "mix/" + to_string(piece) + file, kDyed);
            }
        }
    }
}

/// The sizes of the patches of touching visible pixels, which the highlight brush and the sponge
/// take whole.
std::vector<int> patchSizes(const Image& picture) {
    // A flood fill with its own stack, so that a large patch can't exhaust the call stack. Pixels
    // are marked when they are pushed, not when they are taken off; otherwise one with several
    // visible neighbours would be pushed and counted more than once.
    std::vector<bool> seen(picture.pixels.size());
    std::vector<int> sizes, pending;
    for (int start = 0; start < std::ssize(seen); ++start) {
        if (seen[start] || picture.pixels[start].a == 0) continue;
        int size = 0;
        seen[start] = true;
        pending.push_back(start);
        while (!pending.empty()) {
            const int at = pending.back(), x = at % picture.width, y = at / picture.width;
            pending.pop_back();
            ++size;
            // Looks at all eight neighbours, so pixels that touch at a corner belong to one patch.
            // The limits also keep the search from running over the end of a row into the next.
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, picture.height - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, picture.width - 1); ++nx) {
                    const int next = ny * picture.width + nx;
                    if (seen[next] || picture.pixels[next].a == 0) continue;
                    seen[next] = true;
                    pending.push_back(next);
                }
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

TEST(HairPictures, EveryPictureOfHighlightsOnLooseHairHasSeveralLocks) {
    // Smaller specks are too small to aim at.
    constexpr int kLock = 200;
    for (int section = 1; section <= 5; ++section) {
        for (const std::string& shape : shapesOf(section)) {
            const std::vector<int> sizes =
                patchSizes(picture("content/hair_dye/total/piece/choose/1" + shape));
            // Patches of 350, 220 and 40 pixels pass; patches of 900 and 40 fail, as one big lock
            // leaves nothing to choose between.
            EXPECT_GE(
                std::count_if(sizes.begin(), sizes.end(), [](int size) { return size >= kLock; }),
                2)
                << shape;
        }
    }
}

}  // namespace
}  // namespace assetgen
