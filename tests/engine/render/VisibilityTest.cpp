/*
 * Checks which pixels a picture hides from what lies under it, from the bookkeeping up to a whole
 * screen. The path starts at Coverage, which records the opaque cells of a texture; opaquePixels
 * and hiddenBy turn those cells into pixel rectangles, and Occlusion gathers the rectangles and
 * cuts them out of the areas still to be drawn. The first tests compare each stage with rectangles
 * worked out by hand or with a pixel by pixel count. The later ones draw the same scene with and
 * without the cutting and ask for identical images, so a hidden area that is one pixel too large
 * fails.
 */
#include "engine/render/Visibility.h"

#include <random>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// Straight alpha, a cell of `Coverage` to a character: '#' opaque, '+' opaque but for one texel,
/// '.' transparent.
std::vector<Rgba> cells(const std::vector<std::string>& rows, int width, int height) {
    std::vector<Rgba> pixels(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The rows must have a character for each cell begun, short ones included: 80 by 70
            // texels with cells of 32 need three rows of three.
            const char cell = rows[y / Coverage::kCell][x / Coverage::kCell];
            // The odd texel of a '+' cell is at column 5, row 7 of the cell and gets alpha 254,
            // the smallest step below opaque, so a test that tolerates nearly opaque texels is
            // caught.
            const bool opaque = cell == '#' || (cell == '+' && (x % 32 != 5 || y % 32 != 7));
            pixels[y * width + x] =
                cell == '.' ? Rgba{}
                            : Rgba{200, 100, 50, static_cast<std::uint8_t>(opaque ? kOpaque : 254)};
        }
    }
    return pixels;
}

// Hands the picture over in strips one cell high, so that each cell gets its texels in a single
// call. A height of 70 makes strips of 32, 32 and 6 rows.
Coverage coverageOf(const std::vector<std::string>& rows, int width, int height) {
    const std::vector<Rgba> pixels = cells(rows, width, height);
    Coverage coverage(width, height);
    for (int top = 0; top < height; top += Coverage::kCell) {
        // Without the bound the last strip would ask for rows past the end of the pixels.
        const int count = std::min(Coverage::kCell, height - top);
        coverage.addPixels(std::span(pixels).subspan(top * width, count * width), top);
    }
    return coverage;
}

/// A quad over `area` in pixels showing the texture's texels `texels` of a picture of that size.
Quad quadOver(const Rect& area, const Rect& texels, Size picture,
              Rgba color = {255, 255, 255, 255}) {
    // Texture coordinates are fractions of the picture. A negative width in texels stays negative,
    // which is how a case mirrors: -64 texels of a picture 64 wide become a width of -1.
    const Rect texCoords{texels.minX() / picture.width, texels.minY() / picture.height,
                         texels.size.width / picture.width, texels.size.height / picture.height};
    return makeQuad({}, area, texCoords, color);
}

TEST(CoverageTest, KnowsTheWhollyOpaqueCellsAndForgetsThemWhereDrawnOver) {
    // 80 by 70: the last column and row of cells are short.
    Coverage coverage = coverageOf({"##.", "#+#", "###"}, 80, 70);
    // Neighbouring opaque cells of a row join into one patch: "##." gives 64 by 32, while the '+'
    // splits the middle row in two. Patches end at the picture's edge, so the last column is 80 -
    // 64 = 16 wide and the last row 70 - 64 = 6 high.
    EXPECT_EQ(
        coverage.getOpaquePatches(),
        (std::vector<Rect>{{0, 0, 64, 32}, {0, 32, 32, 32}, {64, 32, 16, 32}, {0, 64, 80, 6}}));
    // Arguments are column, then row; this is the '+' cell.
    EXPECT_FALSE(coverage.isOpaqueCell(1, 1));
    // A column left of the picture counts as opaque beside an opaque border cell, so a sample that
    // reaches over the edge doesn't spoil the border.
    EXPECT_TRUE(coverage.isOpaqueCell(-1, 0));

    // Drawing takes opacity away round what it covers, filtering's bleed included.
    coverage.add({40, 66, 1, 1});
    // The texel drawn at (40, 66) is in column 40 / 32 = 1 and row 66 / 32 = 2. Column 0 ends 8
    // texels away, too far for the bleed to reach.
    EXPECT_FALSE(coverage.isOpaqueCell(1, 2));
    EXPECT_TRUE(coverage.isOpaqueCell(0, 2));
    // This box runs from x 30 to 34 and so straddles the border at 32: both cells it touches lose
    // their opacity, however small the part.
    coverage.removeOpaque({30, 10, 4, 4});
    EXPECT_FALSE(coverage.isOpaqueCell(0, 0));
    EXPECT_FALSE(coverage.isOpaqueCell(1, 0));

    Coverage moved(80, 70);
    // In the source (0, 1) is opaque and (1, 1) is not. Moving by one column turns both answers
    // round, which shows that the cells go along with the move.
    moved.copyMoved(coverage, 1, 0);
    EXPECT_TRUE(moved.isOpaqueCell(1, 1));
    EXPECT_FALSE(moved.isOpaqueCell(0, 1));

    coverage.clear();
    EXPECT_TRUE(coverage.getOpaquePatches().empty());
    // Three cells a side would make 96 by 96, but both the patch and the bounds must stop at the
    // real size of 80 by 70. Equal runs in successive rows also join into one patch here.
    coverage.markOpaque();
    EXPECT_EQ(coverage.getOpaquePatches(), std::vector<Rect>{Rect(0, 0, 80, 70)});
    EXPECT_EQ(coverage.getBounds(), Rect(0, 0, 80, 70));
}

TEST(VisibilityTest, AQuadHidesThePixelsThatSampleOnlyOpaqueTexels) {
    const Coverage whole = coverageOf({"##", "##"}, 64, 64);
    // Opaque on the left, clear on the right; and the same with one texel not quite opaque.
    const Coverage half = coverageOf({"#."}, 64, 32);
    const Coverage nearly = coverageOf({"#+"}, 64, 32);
    const Rect all{0, 0, 64, 32};
    const Rect mirrored{64, 0, -64, 32};
    // One quad and the pixels it may be said to hide. The coverages are pointed to, so they have
    // to outlive the table.
    struct Case {
        const char* what;
        Quad quad;
        // Null for a quad without a texture.
        const Coverage* coverage;
        bool mipmapped;
        bool replaces;
        // In whole pixels; empty where the quad must hide nothing.
        std::vector<Rect> hidden;
    };
    // A pixel counts by its centre: from 10.3 to 40.3 the centres 10.5 to 39.5 are inside, hence x
    // 10 and width 30. Filtering also reads neighbouring texels, so the hidden part stops short of
    // texel 32, where `half` turns clear: at 30 in actual size, and at 67 instead of 64 when
    // doubled and mirrored. At a quarter of the size the last centre before the border, 7.5,
    // samples at texel 30, far enough inside, so all 8 columns count; a mipmap blends more texels
    // into one and leaves 5.
    const Case cases[] = {
        {"flat, by pixel centres",
         quadOver({10.3f, 20.6f, 30, 10}, all, {64, 32}),
         nullptr,
         false,
         false,
         {{10, 21, 30, 10}}},
        {"opaque to its edges, which clamp",
         quadOver({100, 200, 64, 64}, {0, 0, 64, 64}, {64, 64}),
         &whole,
         false,
         false,
         {{100, 200, 64, 64}}},
        {"a part from inside opaque cells",
         quadOver({0, 0, 20, 20}, {22, 22, 20, 20}, {64, 64}),
         &whole,
         false,
         false,
         {{0, 0, 20, 20}}},
        {"shrunk where it turns clear",
         quadOver({0, 0, 64, 32}, all, {64, 32}),
         &half,
         false,
         false,
         {{0, 0, 30, 32}}},
        {"a cell with one translucent texel isn't opaque",
         quadOver({0, 0, 64, 32}, all, {64, 32}),
         &nearly,
         false,
         false,
         {{0, 0, 30, 32}}},
        {"twice as large and mirrored",
         quadOver({0, 0, 128, 64}, mirrored, {64, 32}),
         &half,
         false,
         false,
         {{67, 0, 61, 64}}},
        {"shrunk a quarter, no mipmaps",
         quadOver({0, 0, 16, 8}, all, {64, 32}),
         &half,
         false,
         false,
         {{0, 0, 8, 8}}},
        {"shrunk a quarter, mipmapped: a coarser level reaches further",
         quadOver({0, 0, 16, 8}, all, {64, 32}),
         &half,
         true,
         false,
         {{0, 0, 5, 8}}},
        {"shrunk past a cell a texel, mipmapped",
         quadOver({0, 0, 1, 0.5f}, all, {64, 32}),
         &half,
         true,
         false,
         {}},
        {"slanted",
         makeQuad(Transform::posed({50, 50}, 30, {1, 1}), all, {0, 0, 1, 1}, {255, 255, 255, 255}),
         &half,
         false,
         false,
         {}},
        {"without blending, whatever it holds",
         quadOver({0, 0, 64, 32}, all, {64, 32}),
         &half,
         false,
         true,
         {{0, 0, 64, 32}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opaquePixels(c.quad, c.coverage, c.mipmapped, c.replaces), c.hidden) << c.what;
    }

    // A quarter turn is upright too.
    const std::vector<Rect> turned = opaquePixels(
        makeQuad(Transform::posed({100, 100}, 90, {1, 1}), all, {0, 0, 1, 1}, {255, 255, 255, 255}),
        &half, false);
    // Stops the test here on any other count, as the next line reads the first element.
    ASSERT_EQ(turned.size(), 1u);
    // Turned, the 64 by 32 quad stands 32 wide and 64 high. The opaque half of its length is 32,
    // less the same two pixels as when upright.
    EXPECT_EQ(turned[0].size, (Size{32, 30}));
}

TEST(VisibilityTest, TheHiddenAreaIsAFewRectanglesAndCutsOthersIntoDisjointPieces) {
    Occlusion occlusion;
    occlusion.add({0, 0, 10, 10});
    occlusion.add({10, 0, 10, 10});  // Beside it along a whole edge: one.
    occlusion.add({2, 2, 3, 3});     // Already hidden.
    occlusion.add({0, 10, 20, 5});   // Below the two: one again.
    // The steps make 20 by 10 from the two squares, then 20 by 15 with the strip below. The
    // rectangle added inside leaves no trace.
    EXPECT_EQ(occlusion.getRects(), std::vector<Rect>{Rect(0, 0, 20, 15)});
    occlusion.add({-5, -5, 40, 40});  // Holds it.
    EXPECT_EQ(occlusion.getRects(), std::vector<Rect>{Rect(-5, -5, 40, 40)});

    // Beyond the bound the smallest go.
    occlusion.clear();
    // The strips are 5 wide and 10 apart, so none touch and none can merge. Being equally wide,
    // they rank by height, which grows by one with each.
    for (int index = 0; index < static_cast<int>(Occlusion::kMostRects) + 3; ++index) {
        occlusion.add({index * 10.0f, 0, 5, 1.0f + index});
    }
    ASSERT_EQ(occlusion.getRects().size(), Occlusion::kMostRects);
    // Heights 1, 2 and 3 went, so the smallest left is 4. That it is found at the back shows that
    // the largest come first.
    EXPECT_EQ(occlusion.getRects().back().size.height, 4);

    // A hole that leaves out a lot is cut out; one that would make more pieces than it is worth
    // is not.
    occlusion.clear();
    // Takes 62,500 of the 90,000 pixels and leaves a frame, which needs four rectangles.
    occlusion.add({25, 25, 250, 250});
    std::vector<Rect> large{{0, 0, 300, 300}};
    occlusion.cut(large);
    EXPECT_EQ(large.size(), 4u);
    occlusion.clear();
    occlusion.add({100, 100, 10, 10});  // Three more pieces for 100 pixels.
    large = {{0, 0, 300, 300}};
    occlusion.cut(large);
    EXPECT_EQ(large, std::vector<Rect>{Rect(0, 0, 300, 300)});

    // Every pixel that shows is left in exactly one piece, and none is in two; a hidden one may
    // still be drawn where cutting it out isn't worth the pieces.
    std::mt19937 random(7);
    // Origins up to 40 and sides up to 25 reach at most 65, inside the 70 by 70 pixels looked at
    // below. Whole numbers keep each pixel entirely inside or outside a rectangle. The checks hold
    // for any rectangles, not just those that this seed yields.
    const auto anyRect = [&] {
        std::uniform_int_distribution<int> place(0, 40), length(1, 25);
        return Rect(place(random), place(random), length(random), length(random));
    };
    for (int round = 0; round < 50; ++round) {
        occlusion.clear();
        for (int hole = 0; hole < 3; ++hole) occlusion.add(anyRect());
        // The two share the edge at x 30 but don't overlap; otherwise a pixel could be in two
        // pieces before anything is cut.
        const std::vector<Rect> whole{{0, 0, 30, 30}, {30, 0, 20, 60}};
        std::vector<Rect> rects = whole;
        occlusion.cut(rects);
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 70; ++x) {
                const Rect pixel(x, y, 1, 1);
                const auto holds = [&](const Rect& rect) {
                    return rect.intersection(pixel) == pixel;
                };
                // Asks the occlusion for the rectangles it holds instead of remembering the holes
                // added, since those are what the cut goes by.
                const bool shown = std::ranges::any_of(whole, holds) &&
                                   std::ranges::none_of(occlusion.getRects(), holds);
                const auto count = std::ranges::count_if(rects, holds);
                ASSERT_LE(count, 1) << "round " << round << " at " << pixel;
                if (shown) {
                    ASSERT_EQ(count, 1) << "round " << round << " at " << pixel;
                }
                // Cutting may shrink or split the rectangles but must not reach outside them.
                if (!std::ranges::any_of(whole, holds)) {
                    ASSERT_EQ(count, 0) << "round " << round << " at " << pixel;
                }
            }
        }
    }
}

class OcclusionTest : public EngineTest {
protected:
    /// Cells of 32 texels that are opaque, translucent or clear at random, each with a noise of
    /// colours, so that any texel that shows through where it shouldn't changes a pixel.
    static Ref<Texture> patchwork(int side, unsigned seed) {
        return make<Texture>(*patchworkImage(side, seed));
    }
    // The side has to be a multiple of 32, or the cell looked up for a texel can lie past the end
    // of `kinds`: a side of 48 makes 48 * 48 / 1024 = 2 kinds, but its last texel would ask for
    // index 2. The same seed gives the same picture again.
    static Ref<Image> patchworkImage(int side, unsigned seed, bool opaque = false) {
        std::mt19937 random(seed);
        const Ref<Image> image = make<Image>(side, side);
        std::vector<int> kinds;
        for (int cell = 0; cell < side * side / (32 * 32); ++cell) {
            // Kind 0 is opaque, 1 translucent and 2 clear.
            kinds.push_back(opaque ? 0 : random() % 3);
        }
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int kind = kinds[y / 32 * (side / 32) + x / 32];
                const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
                // Translucent alphas run from 128 to 128 + 255 / 4 = 191, well short of opaque.
                const std::uint8_t alpha = kind == 0 ? kOpaque : kind == 1 ? 128 + byte() / 4 : 0;
                image->getPixels()[y * side + x] = {byte(), byte(), byte(), alpha};
            }
        }
        return image;
    }
};

// Each case draws noise and a picture over it twice, once with the noise whole and once without
// the parts the picture is said to hide. The placements are mostly fractional, so that pixel
// centres fall between texels and filtering mixes neighbours.
TEST_F(OcclusionTest, LeavingOutWhatOpaquePicturesHideChangesNoPixel) {
    const Ref<Texture> noise = patchwork(256, 1);
    const Ref<Texture> flat = make<Texture>(Image(1, 1, {200, 30, 90, 255}));
    const Ref<Texture> cells = patchwork(128, 2);
    const Ref<Texture> mipmapped = patchwork(128, 3);
    mipmapped->generateMipmaps();
    struct Case {
        const char* what;
        Material material;
        Transform placement;
    };
    const Case cases[] = {
        {"as it is", {cells}, Transform::posed({37, 41}, 0, {1, 1})},
        {"larger, between pixels",
         {cells},
         Transform::posed({20.37f, 13.8f}, 0, {1.6875f, 1.6875f})},
        {"mirrored and squeezed", {cells}, Transform::posed({250.2f, 30.6f}, 0, {-1.3f, 0.77f})},
        {"a quarter turn", {cells}, Transform::posed({60.5f, 250.25f}, 90, {1.2f, 1.2f})},
        {"mipmapped, shrunk", {mipmapped}, Transform::posed({50.3f, 60.1f}, 0, {0.4f, 0.4f})},
        {"mipmapped, shrunk more",
         {mipmapped},
         Transform::posed({150.3f, 160.1f}, 0, {0.3f, 0.27f})},
        {"mipmapped, shrunk most", {mipmapped}, Transform::posed({150.3f, 60.1f}, 0, {0.2f, 0.2f})},
        {"mipmapped, a little shrunk",
         {mipmapped},
         Transform::posed({10.6f, 90.1f}, 0, {0.7f, 0.8f})},
        {"mipmapped, grown", {mipmapped}, Transform::posed({-20.6f, 9.1f}, 0, {2.1f, 2.1f})},
        {"without blending",
         {cells, kBlendReplace},
         Transform::posed({33.3f, 44.4f}, 0, {1.1f, 1})},
        {"one colour", {flat}, Transform::posed({33.3f, 44.4f}, 0, {150.3f, 120.6f})},
    };
    RenderTexture* canvas = RenderTexture::create(300, 300);
    const Rect whole{0, 0, 300, 300};
    for (const Case& c : cases) {
        const Quad under = makeQuad({}, whole, {0, 0, 1, 1}, {255, 255, 255, 255});
        const Size size = c.material.texture->getSize();
        const Quad over = makeQuad(c.placement, {{}, size}, {0, 1, 1, -1}, {255, 255, 255, 255});
        // The clear is essential: noise left from the full drawing would otherwise fill a hole cut
        // by mistake. Each visible piece draws the same full quad under a clip, not a smaller
        // quad, so the noise is sampled alike in both drawings.
        const auto draw = [&](const std::vector<Rect>& visible) {
            canvas->clear();
            canvas->paint([&](Renderer& renderer) {
                for (const Rect& rect : visible) {
                    renderer.clipToRect(rect, [&] { renderer.drawQuad({noise}, under); });
                }
                renderer.drawQuad(c.material, over);
            });
            return canvas->readImage();
        };

        // The corners as two triangles that share the diagonal from 0 to 2, the form in which
        // hiddenBy takes its vertices.
        const Vertex triangles[] = {over[0], over[1], over[2], over[0], over[2], over[3]};
        // Every hidden area is cut out, however small.
        Occlusion occlusion(0);
        for (const Rect& rect : hiddenBy(c.material, triangles, {})) occlusion.add(rect);
        std::vector<Rect> visible{whole};
        occlusion.cut(visible);
        // What the cut took away, as the full 90,000 pixels less the pieces left. With nothing
        // cut, the two images would agree trivially and the case would prove nothing.
        double hidden = 300 * 300;
        for (const Rect& rect : visible) hidden -= rect.size.width * rect.size.height;
        EXPECT_GT(hidden, 10) << c.what;

        const Ref<Image> all = draw({whole});
        const Ref<Image> culled = draw(visible);
        // Counting the pixels that differ gives one failure with a size to it instead of one for
        // each pixel.
        int differing = 0;
        for (std::size_t index = 0; index < all->getPixels().size(); ++index) {
            differing += all->getPixels()[index] != culled->getPixels()[index];
        }
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST_F(OcclusionTest, OnlyWhatSetsEveryPixelOfItsQuadHidesAndOnlyWhereItsTextureIsOpaque) {
    const Ref<Texture> opaque = make<Texture>(Image(64, 64, {10, 20, 30, 255}));
    const Ref<Texture> clear = make<Texture>(Image(64, 64, {10, 20, 30, 0}));
    const auto quad = [](Rgba color, float left = 0) {
        const Quad corners = makeQuad({}, {left, 0, 64, 64}, {0, 0, 1, 1}, color);
        return std::vector<Vertex>{corners[0], corners[1], corners[2],
                                   corners[0], corners[2], corners[3]};
    };
    const Rgba white{255, 255, 255, 255};
    // One step below white in every channel, enough that something underneath could show through.
    const Rgba seeThrough{254, 254, 254, 254};
    // What a program puts out can't be told from the texture and the vertices, so a quad drawn
    // with one must hide nothing, even where it would come out opaque.
    const Ref<ShaderProgram> program = ShaderProgram::link(kStandardVertexShader, R"(
precision highp float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; })");
    struct Case {
        const char* what;
        Material material;
        std::vector<Vertex> triangles;
        // Area before the transform, which doubles both sides; hence the factor of 4 in the
        // comparison.
        double hidden;
    };
    // Replacing hides whatever the texture and colour hold, since nothing underneath enters the
    // result. Adding lets what is underneath through even for an opaque texture.
    const Case cases[] = {
        {"over", {opaque}, quad(white), 64 * 64},
        {"flat", {}, quad(white), 64 * 64},
        {"a corner short of opaque", {opaque}, quad(seeThrough), 0},
        {"clear", {clear}, quad(white), 0},
        {"replaced, even clear", {clear, kBlendReplace}, quad(seeThrough), 64 * 64},
        {"added", {opaque, kBlendAdditive}, quad(white), 0},
        {"a program of its own", {opaque, kBlendPremultiplied, program}, quad(white), 0},
        {"with a second texture", {opaque, kBlendPremultiplied, nullptr, opaque}, quad(white), 0},
        {"two quads in a batch",
         {opaque},
         [&] {
             // The second quad starts at 100, past the first one's end at 64, so the two areas add
             // up without overlap.
             std::vector<Vertex> both = quad(white);
             std::ranges::copy(quad(white, 100), std::back_inserter(both));
             return both;
         }(),
         2 * 64 * 64},
        {"a triangle, then a quad",
         {opaque},
         [&] {
             std::vector<Vertex> both = quad(white);
             both.insert(both.begin(), both.begin(), both.begin() + 3);
             return both;
         }(),
         64 * 64},
    };
    for (const Case& c : cases) {
        double hidden = 0;
        for (const Rect& rect :
             hiddenBy(c.material, c.triangles, Transform::posed({}, 0, {2, 2}))) {
            hidden += rect.size.width * rect.size.height;
        }
        EXPECT_EQ(hidden, c.hidden * 4) << c.what;
    }

    // A picture drawn into is opaque only where it has been cleared to an opaque colour and not
    // drawn over since.
    RenderTexture* canvas = RenderTexture::create(64, 64);
    const Material drawn{canvas->getTexture()};
    // Before the first clear nothing is known to be opaque, so nothing may be hidden.
    EXPECT_TRUE(hiddenBy(drawn, quad(white), {}).empty());
    canvas->clear({0, 0, 0, 255});
    EXPECT_EQ(hiddenBy(drawn, quad(white), {}), std::vector<Rect>{Rect(0, 0, 64, 64)});
    canvas->paint([&](Renderer& renderer) {
        // Keeps the target times one minus the source's alpha. With an opaque source that is
        // nothing, so the pixels drawn turn clear.
        const Blend erase{BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha};
        renderer.drawQuad({opaque, erase}, makeQuad({}, {40, 0, 10, 10}, {0, 0, 1, 1}, white));
    });
    // The square spans x 40 to 50 and y 0 to 10, all in cell (1, 0). The cell diagonally across
    // must stay opaque: a small drawing doesn't void the whole picture.
    EXPECT_FALSE(canvas->getTexture()->getCoverage().isOpaqueCell(1, 0));
    EXPECT_TRUE(canvas->getTexture()->getCoverage().isOpaqueCell(0, 1));
}

// The same comparison through sprites and the screen, with the pixels drawn counted as well, so
// that it shows both that the image is unchanged and that work was saved.
TEST_F(OcclusionTest, TheScreenLeavesOutWhatOpaquePicturesHideAndCountsOnlyWhatItDraws) {
    writePicture("room.png", *patchworkImage(512, 4, true));
    writePicture("cells.png", *patchworkImage(256, 5));
    writePicture("green.png", 4, 4, {10, 200, 30, 255});
    // Shown first, so that the other sprites lie over it and have something to hide.
    Sprite* room = show(Sprite::create("room.png"));
    room->setPosition({320, 480});
    room->setScale(1.9f);
    struct Placement {
        const char* picture;
        Vec2 position;
        Vec2 scale;
        float degrees;
        bool flipped;
    };
    // The green picture grows to 4 * 75.1 = 300.4 by 4 * 50.06 = 200.24 and is centred on its
    // position, so it ends at x 230.5 and y 150.7, with the rest beyond the screen's corner. That
    // makes the 230 by 150 pixels counted on below.
    const Placement placements[] = {{"cells.png", {200.3f, 300.6f}, {1, 1}, 0, false},
                                    {"cells.png", {420.5f, 610.2f}, {1.37f, 1.37f}, 0, true},
                                    {"cells.png", {300.1f, 800.7f}, {0.83f, 0.83f}, 90, false},
                                    {"cells.png", {500.6f, 200.4f}, {1.6875f, 1.6875f}, 0, false},
                                    {"green.png", {80.3f, 50.6f}, {75.1f, 50.06f}, 0, false}};
    std::vector<Sprite*> sprites;
    for (const Placement& placement : placements) {
        Sprite* sprite = show(Sprite::create(placement.picture));
        sprite->setPosition(placement.position);
        sprite->setScale(placement.scale.x, placement.scale.y);
        sprite->setRotation(placement.degrees);
        sprite->setFlippedX(placement.flipped);
        sprites.push_back(sprite);
    }
    // Taking the count starts it again: this discards what was drawn before, so that the next
    // count is for this capture alone.
    renderer().takePixelCount();
    const Ref<Image> shown = capture();
    const double drawn = renderer().takePixelCount().total();

    // With a program of their own, the same as the renderer's, the sprites hide nothing.
    const Ref<ShaderProgram> same = ShaderProgram::link(kStandardVertexShader, R"(
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })");
    for (Sprite* sprite : sprites) sprite->setProgram(same);
    renderer().forgetScreen();
    const Ref<Image> everything = capture();
    // Covers what was drawn since the last count was taken, so no other drawing may come between.
    // The green block alone should make a difference of 230 * 150 = 34,500 pixels, well over the
    // 20,000 asked for.
    const double all = renderer().takePixelCount().total();

    int differing = 0;
    for (std::size_t index = 0; index < shown->getPixels().size(); ++index) {
        differing += shown->getPixels()[index] != everything->getPixels()[index];
    }
    EXPECT_EQ(differing, 0);
    // At least the inside of the green block, 230 by 150 pixels on screen, is left out of the
    // room. The small opaque cells of the others aren't worth the pieces that cutting them out of
    // the room would make.
    EXPECT_LT(drawn, all - 200 * 100);
}

}  // namespace
