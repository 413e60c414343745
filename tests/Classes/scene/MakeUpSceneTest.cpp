/*
 * Drives the make-up station through scripts and checks the painted pixels, the sounds, the grids
 * and the saved look. The AtMakeUp fixture brings the game to HomeScene, and enter() then opens
 * the station and clears the record, so that heard() and voices() report only what the test itself
 * causes. rubOver() paints or erases with a dragged tool, while pick() opens a tool's grid and
 * takes an item from it. Most checks compare a screenshot with an earlier one of the same page
 * zoom, because page 13 shows the model smaller. Data that the station should show on arrival has
 * to be set before enter().
 */
#include "Classes/scene/MakeUpScene.h"

#include <filesystem>

#include "Classes/frame/GameData.h"
#include "Classes/scene/MakeUpVoices.h"
#include "Classes/scene/station/DecorationOverlay.h"
#include "Classes/scene/station/GlitterClip.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "framework/painting/ScribbleArmatureNode.h"
#include "framework/tools/ToolTable.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace testing;

namespace {

constexpr Rect kFace{{200, 480}, {240, 230}};
constexpr Rect kLeftEye{{210, 592}, {95, 92}};
constexpr Rect kLeftBrow{{224, 674}, {76, 28}};
constexpr Rect kLeftCheek{{220, 545}, {66, 58}};
constexpr Rect kLips{{283, 512}, {74, 45}};
constexpr Rect kNeck{{280, 370}, {80, 80}};
constexpr Rect kLeftLobe{{188, 526}, {34, 56}};
constexpr Rect kLeftHair{{110, 330}, {90, 400}};

// Tools numbered below firstPaint are the page's erasers, and the paints run from firstPaint
// through toolCount. With {9, 3, 11, ...}, page 9 has erasers 1 and 2 and paints 3 to 11. The area
// is where those paints are expected to leave their mark.
struct PaintPage {
    int page;
    int firstPaint;
    int toolCount;
    Rect area;
};

constexpr PaintPage kPaintPages[] = {
    {2, 2, 3, kLeftEye},   {3, 2, 3, kLeftBrow},  {4, 2, 3, kLeftEye},   {5, 2, 3, kLeftCheek},
    {6, 2, 5, kLeftCheek}, {7, 2, 5, kLeftCheek}, {8, 2, 5, kLeftCheek}, {9, 3, 11, kLeftEye},
    {10, 3, 11, kLeftEye}, {11, 3, 11, kLips},    {12, 3, 11, kLips},
};

// Written over its base class so that the same helpers serve tests that run once and tests that
// run on every frame. The base depends on the template parameter, which is why its members are
// reached through `this->`.
template <class Fixture>
class AtMakeUp : public Fixture {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from HomeScene.
    AtMakeUp() { this->play("until HomeScene"); }

    void enter(int model = 1) {
        this->play(format("model %d\nenter MakeUpScene\nwait 1", model));
        this->happened.clear();
    }

    /// Rubs the tool over the area and 10 points round it, and waits for its sparkles to fade.
    void rubOver(int page, int index, const Rect& area) {
        std::string script = format("page %d\nwait 0.6\ngrab %d %d\n", page, page, index);
        // Sweeps are 14 apart, and the bound of 24 is the margin of 10 plus one step, so the last
        // sweep lies at or beyond the margin. For kLips, y 512 to 557, they run at 502, 516, 530,
        // 544, 558 and 572.
        for (float y = area.minY() - 10; y < area.maxY() + 24; y += 14) {
            script += format("move %g %g\nmove %g %g\n", area.minX() - 10, y, area.maxX() + 10, y);
        }
        this->play(script + "up\nwait 1");
    }

    void pick(int page, int index, int item) {
        // The waits let the page arrive before the tool is tapped and the grid arrive before the
        // item is; the last one lets the picked item take effect before a screenshot.
        this->play(format("page %d\nwait 0.6\ntool %d %d\nwait 0.7\nitem %d\nwait 0.6", page, page,
                          index, item));
    }

    std::vector<std::string> voices() const {
        std::vector<std::string> sounds = this->heard("sound");
        // Drops tool clicks such as "sound/tool/select7.mp3", and also the guide, whose name
        // begins with "makeup/" and not with "sound/".
        std::erase_if(sounds, [](const auto& name) { return !name.starts_with("sound/makeup/"); });
        return sounds;
    }

    static bool gridShows() { return findShown<GridView>(); }
    static Tool* toolAt(int page, int index) {
        return findShown<ToolPageControl>()->getTool(page, index);
    }
    static GameData& data() { return *GameData::getInstance(); }
};

using MakeUpSceneTest = AtMakeUp<GameTest>;
using MakeUpOnFrameTest = AtMakeUp<GameOnFrameTest>;

TEST_F(MakeUpSceneTest, GreetsAndTakesNoToolUntilTheStripHasReachedItsFirstPage) {
    happened.clear();
    // Doesn't use enter(), whose wait and clearing would skip the very moment and the sounds
    // looked at here. The tap comes while the tool strip is still locked.
    play("enter MakeUpScene\ntap 320 180");
    EXPECT_TRUE(findShown<ToolPageControl>()->isTouchLock());
    EXPECT_THAT(heard("analytics"), ElementsAre("vivelle_core_makeup"));
    EXPECT_THAT(heard("music"), ElementsAre("makeup/makeup_bg.mp3"));
    EXPECT_THAT(heard("sound"), Contains("makeup/makeup_guide.mp3").Times(1));
    play("wait 1");
    // The early tap was dropped, not kept for later: the grid is still closed after the strip has
    // arrived, and only a new tap opens it.
    EXPECT_FALSE(gridShows());
    play("tap 320 180");
    EXPECT_TRUE(gridShows());
}

TEST_F(MakeUpSceneTest, EveryToolLeavesAMarkOfItsOwnOnTheDarkestSkinAndTheErasersTakeItOff) {
    enter(2);
    const Screenshot bare = screenshot();
    for (const auto& [page, firstPaint, toolCount, area] : kPaintPages) {
        // Each paint is compared with the one before it, so a tool that left no visible change
        // over the last colour would fail. Starting again from `bare` relies on the erasers having
        // restored the whole face on the previous page.
        Screenshot last = bare;
        for (int index = firstPaint; index <= toolCount; ++index) {
            rubOver(page, index, area);
            const Screenshot now = screenshot();
            EXPECT_GT(now.changedShare(last, area), 0.01) << page << ", " << index;
            last = now;
        }
        for (int eraser = 1; eraser < firstPaint; ++eraser) {
            // Each eraser needs paint to remove, so the page's last paint is laid again before it.
            // The eraser then goes over the whole face, since paint may reach beyond the area.
            rubOver(page, toolCount, area);
            rubOver(page, eraser, kFace);
            EXPECT_EQ(screenshot().changedShare(bare, kFace), 0) << page << ", " << eraser;
            EXPECT_FALSE(gridShows());
        }
    }
}

TEST_P(MakeUpOnFrameTest, PaintsWhereTheToolIsAndDressesHerUntilTheFinishToolEndsTheMakeover) {
    enter(3);
    const Screenshot bare = screenshot();
    rubOver(11, 11, kLips);
    const Rgba lip = screenshot().at({332, 523});
    EXPECT_GT(lip.b, lip.r + 60) << "the eighth lipstick is blue";

    pick(2, 2, 3);
    rubOver(2, 2, kLeftEye);
    const Screenshot painted = screenshot();
    const Rgba lid = painted.at({255, 672});
    EXPECT_GT(lid.b, lid.r + 60) << "the third eye shadow is blue";
    // The two points mirror each other about x = 320, at 65 to either side, so paint that was
    // copied to the other eye would be seen.
    EXPECT_EQ(painted.at({385, 672}), bare.at({385, 672})) << "the other lid";
    // Picking a paint's colour makes no click, unlike picking an item such as a lens.
    EXPECT_THAT(heard("sound"), Not(Contains("sound/tool/select7.mp3")));

    pick(1, 1, 2);
    pick(13, 1, 4);
    pick(13, 2, 6);
    // Page 13 shows the model at scale 0.7. Going to page 12 brings it back to 1, so that the
    // areas line up with the `painted` screenshot.
    play("page 12\nwait 0.6");
    const Screenshot dressed = screenshot();
    for (const Rect& area : {kLeftEye, kLeftLobe, kNeck}) {
        EXPECT_GT(dressed.changedShare(painted, area), 0.1) << area;
    }
    EXPECT_THAT(data().getMakeUpDataMap(),
                ElementsAre(Pair("contact_lens", 2), Pair("earings", 4), Pair("necklace", 6)));

    play("grab 13 3\nmove 320 500\nup\nwait 1.5");
    EXPECT_EQ(runningSceneClass(), "MakeUpScene") << "a drag does not finish";
    play("tool 13 3\nuntil MapScene");
    EXPECT_THAT(heard("sound"), Contains("sound/ui/button_next.mp3").Times(1));
    // Finishing also forgets the model and the look, so the next makeover doesn't begin with this
    // one's.
    EXPECT_EQ(data().getModelId(), 0);
    EXPECT_THAT(data().getMakeUpDataMap(), IsEmpty());
}

TEST_P(MakeUpOnFrameTest, OneStrokeAlongTheEyesLaysTheJewelLashesAboveAndBelowBoth) {
    // The stroke runs at y = 632, between the lower rows, which end at 608, and the upper rows,
    // which begin at 648. Jewels found in these rectangles were therefore placed by the tool and
    // not just painted under the finger.
    constexpr Rect kLowerJewels[] = {{{228, 586}, {58, 22}}, {{354, 586}, {58, 22}}};
    constexpr Rect kUpperJewels[] = {{{210, 648}, {64, 24}}, {{366, 648}, {64, 24}}};
    enter(1);
    const Screenshot bare = screenshot();
    play("page 10\nwait 0.6\ngrab 10 4\nmove 170 632\nmove 470 632\nup\nwait 1");
    const Screenshot lashed = screenshot();
    for (const auto& rows : {kLowerJewels, kUpperJewels}) {
        for (int eye = 0; eye < 2; ++eye) {
            EXPECT_GT(lashed.changedShare(bare, rows[eye]), 0.25) << rows[eye];
        }
    }
}

TEST_P(MakeUpOnFrameTest, GlitterAndDecorationStayOnHerHairThroughTheZoom) {
    data().setStencilIndex(2);
    data().setDecoratePath("content/hair_decoration/decorate_1/1.png");
    enter();
    const Armature& model = *findShown<MakeUpScene>()->getModel();
    const Node& glitter = *findShown<GlitterClip>();
    const Node& decoration = *findShown<DecorationOverlay>();
    // Page 12 comes last to prove that the zoom is undone as well as done, and that both nodes
    // follow it back to scale 1.
    for (const auto& [page, scale] : {std::pair{1, 1.f}, {13, 0.7f}, {12, 1.f}}) {
        play(format("page %d\nwait 0.5", page));
        EXPECT_EQ(model.getScale(), scale);
        // The same local point has to land on the same world point through both nodes, which
        // covers position and scale together.
        EXPECT_TRUE(isNear(glitter.toWorld({150, 200}), model.toWorld({150, 200}))) << page;
        EXPECT_TRUE(isNear(decoration.getPosition(), model.toWorld({1, 340}), 2.5f)) << page;
        EXPECT_EQ(decoration.getScale(), scale);
    }
}

TEST_F(MakeUpSceneTest, TheGlittersStencilIsOnlyAsLargeAsTheHairAndKnowsWhatItShows) {
    data().setStencilIndex(2);
    enter();
    const Armature& model = *findShown<MakeUpScene>()->getModel();
    const GlitterClip& glitter = *findShown<GlitterClip>();
    const auto* stencil = dynamic_cast<RenderTexture*>(glitter.getStencil());
    ASSERT_NE(stencil, nullptr);
    const Size picture = stencil->getTexture()->getSize();
    // A picture of the whole 640 by 960 screen would have 614,400 pixels; this allows fewer than
    // 491,520.
    EXPECT_LT(picture.width * picture.height, 0.8f * 640 * 960);
    // All that a section shows, as far as a stencil of the screen's size would reach.
    const Rect held = (glitter.getWorldTransform() * stencil->getTransform())
                          .apply(stencil->getSprite()->getBoundingBox());
    // Hair outside this rectangle, which is the screen's size and centred on the model's origin,
    // isn't asked of the stencil.
    const Rect whole{model.toWorld({-320, -480}), {640, 960}};
    for (const char* section : {"chushi_1_1", "chushi_1_2", "chushi_1_3", "chushi_1_4"}) {
        const auto* hair = model.getDisplay<Sprite>(section);
        ASSERT_NE(hair, nullptr) << section;
        const Rect& shown = hair->getTexture()->getCoverage().getBounds();
        const Size size = hair->getTexture()->getSize();
        // Coverage counts rows from the top of the picture and the node counts from the bottom, so
        // the rectangle is flipped. In a picture 100 high, coverage from 10 to 30 becomes 70 to
        // 90.
        const Rect inHair{{shown.minX(), size.height - shown.maxY()}, shown.size};
        const Rect reached = hair->getWorldTransform().apply(inHair).intersection(whole);
        // An intersection equal to `reached` itself means that the stencil's rectangle contains
        // all of it.
        EXPECT_EQ(held.intersection(reached), reached) << section;
    }

    // What it is said to show is what it shows: not where the body took the back sections away.
    const engine::Ref<Image> pixels = stencil->readImage();
    const auto width = static_cast<int>(picture.width);
    const auto height = static_cast<int>(picture.height);
    // Filtering reaches past a cell, and a cell's neighbours may be taken with it; the picture's
    // rows are stored bottom first.
    const auto showsNear = [&](int column, int storedRow) {
        // One cell more is searched on every side, cut off at the picture's edges: for column 0
        // the search starts at x = 0 and not at a negative column.
        constexpr int kNear = Coverage::kCell;
        for (int y = std::max(storedRow * Coverage::kCell - kNear, 0);
             y < std::min((storedRow + 1) * Coverage::kCell + kNear, height); ++y) {
            for (int x = std::max(column * Coverage::kCell - kNear, 0);
                 x < std::min((column + 1) * Coverage::kCell + kNear, width); ++x) {
                // The image is read with its top row first, so stored row 0 is found at height -
                // 1.
                if (pixels->getPixel(x, height - 1 - y).a > 0) return true;
            }
        }
        return false;
    };
    int farFromHair = 0;
    // Patches are measured in pixels and may span many cells, so each is walked cell by cell. A
    // cell counts against the stencil if nothing visible lies in it or next to it.
    for (const Rect& patch : stencil->getTexture()->getCoverage().getPatches()) {
        for (int row = static_cast<int>(patch.minY()) / Coverage::kCell;
             row * Coverage::kCell < patch.maxY(); ++row) {
            for (int column = static_cast<int>(patch.minX()) / Coverage::kCell;
                 column * Coverage::kCell < patch.maxX(); ++column) {
                farFromHair += showsNear(column, row) ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(farFromHair, 0);
}

TEST_F(MakeUpSceneTest, NamesAheadThePicturesThatItsCanvasesBeginWith) {
    enter();
    const Armature& model = *findShown<MakeUpScene>()->getModel();
    const engine::Ref<CSVParse> table = CSVParse::create("makeup/MakeConfig.csv");
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> named = toolPictures(*table);
    std::set<const Texture*> namedTextures;
    // The cache gives the same texture for the same picture, so canvases can be matched by
    // pointer. The set holds plain pointers and relies on the cache to keep the textures alive.
    for (const std::string& picture : named) namedTextures.insert(textures().load(picture));
    std::set<std::string> canvases;
    for (int row = 1; row < table->getRows(); ++row) {
        const std::string part = table->getDatas(row, "boneName");
        auto* canvas = model.getDisplay<ScribbleArmatureNode>(part);
        // The part is recorded only after it is known to have a canvas, because `||` stops at the
        // null check. Later rows for the same part are skipped.
        if (!canvas || !canvases.insert(part).second) continue;
        EXPECT_TRUE(namedTextures.contains(canvas->getScribble().getTarget())) << part;
    }
    // Without a minimum, a table whose parts matched no canvas would pass the loop without
    // checking anything.
    EXPECT_GE(canvases.size(), 10u);
    // Only the first logic on a part makes its canvas: the others' pictures wait for a pick.
    EXPECT_THAT(named, Contains("makeup/eye_shadow/1.png"));
    EXPECT_THAT(named, Not(Contains("makeup/glitter_shadow/1.png")));
}

TEST_F(MakeUpSceneTest, ShowsTheSavedHighlightsAndForgetsTheLookWhenLeftByTheBackKey) {
    enter();
    const Screenshot plain = screenshot();
    // Leaves the station first, so that the data set below is in place when enter() builds it
    // again.
    play("enter MapScene");
    data().setMakeUpSprites("tiaoran_1", Sprite::create("bg/makeup.jpg"));
    data().setStyleData("mix", "chushi_1_3", 2, 1, 2);
    data().setPixelMask(make<Image>(768, 1136));
    enter();
    EXPECT_GT(screenshot().changedShare(plain, kLeftHair), 0.9);
    // Nothing here picks sections of the hair, and nothing after this station does before it is
    // cut again.
    EXPECT_EQ(data().getPixelMask(), nullptr);

    play("back\nwait 1\ntap @public_btn_leave\nuntil MapScene");
    enter();
    // The saved picture covered nearly all of the left hair before, so an exact match with `plain`
    // shows that leaving dropped it.
    EXPECT_EQ(screenshot().changedShare(plain, {{110, 330}, {420, 500}}), 0);
}

// An empty list means that the tool must stay silent. Otherwise exactly one voice is expected and
// whichever entry of the list it is will do, so the test doesn't depend on the choice.
TEST_F(MakeUpSceneTest, SpeaksByThePageButNotOverItsSilentTools) {
    struct Case {
        int page;
        int index;
        makeup_voices::List expected;
    };
    const Case cases[] = {
        {2, 1, {}},
        {2, 2, makeup_voices::shadow()},
        {3, 1, {}},
        {4, 3, makeup_voices::brow()},
        {5, 3, makeup_voices::shadow()},
        {7, 1, {}},
        {7, 5, makeup_voices::blush()},
        {8, 2, {}},
        {9, 2, {}},
        {10, 4, makeup_voices::eyelash()},
        {11, 2, {}},
        {12, 4, makeup_voices::rouge()},
    };
    enter();
    for (const auto& [page, index, expected] : cases) {
        happened.clear();
        // The wait of 4 seconds lets the pause after the previous case's voice run out; otherwise
        // a case could be silent for the wrong reason.
        play(format("page %d\nwait 4\ngrab %d %d\nrub 280 600 360 600 20\nup", page, page, index));
        EXPECT_THAT(voices(), AllOf(SizeIs(expected.empty() ? 0 : 1), IsSubsetOf(expected)))
            << page << ", " << index;
    }
}

TEST_F(MakeUpSceneTest, ASecondPickWithinFourSecondsClicksWithoutAVoice) {
    enter();
    // Once the guide has spoken: praise doesn't speak over it.
    play("wait 5");
    pick(1, 1, 1);
    play("item 2");
    EXPECT_THAT(heard("sound"), Contains("sound/tool/select7.mp3").Times(2));
    EXPECT_THAT(voices(), SizeIs(1));
    // Once four seconds have passed the next pick speaks again, which makes two voices for three
    // picks.
    play("wait 4\nitem 3");
    EXPECT_THAT(voices(), SizeIs(2));
}

TEST_F(MakeUpSceneTest, AGridMarksNoItemBeforeOneIsPickedButAPaintsFirstColour) {
    enter();
    play("tool 1 1\nwait 0.7");
    ASSERT_TRUE(gridShows());
    EXPECT_THAT(markedGridCells(), IsEmpty()) << "no lens is in before one is picked";
    play("item 2\nwait 0.6");
    EXPECT_THAT(markedGridCells(), ElementsAre(2));
    play("page 5\nwait 0.6\ntool 5 2\nwait 0.7");
    EXPECT_THAT(markedGridCells(), ElementsAre(1))
        << "a blush paints in its first colour from the start";
}

TEST_F(MakeUpSceneTest, TheLensCaseIsOpenOnlyWhileItsLensesAreOffered) {
    constexpr Rect kLids{{230, 235}, {180, 30}};
    enter();
    const Screenshot shut = screenshot();
    // Judges the case by its picture alone, against the shut one, so it can disagree with
    // gridShows() if the two fall out of step.
    const auto isOpen = [&] { return screenshot().changedShare(shut, kLids) > 0.2; };
    play("tool 1 1\nwait 0.7");
    EXPECT_TRUE(gridShows() && isOpen());
    play("tool 1 1\nwait 0.7");
    EXPECT_FALSE(gridShows() || isOpen());
    // Turns the page away and back, because the case can be compared with `shut` only while page 1
    // is in view.
    play("tool 1 1\nwait 0.7\npage 2\npage 1\nwait 0.7");
    EXPECT_FALSE(gridShows() || isOpen());
}

TEST_F(MakeUpSceneTest, ADraggedToolTakesTheGridBackFromATappedOne) {
    constexpr Rect kGrid{{530, 400}, {100, 400}};
    enter();
    rubOver(5, 2, kLeftCheek);
    // Taken with tool 2's own grid open. Dragging that tool again later must bring back exactly
    // this picture, not merely close tool 3's grid.
    const Screenshot paints = screenshot();
    play("tool 5 3\nwait 1");
    EXPECT_GT(screenshot().changedShare(paints, kGrid), 0.1);
    rubOver(5, 2, kLeftCheek);
    EXPECT_EQ(screenshot().changedShare(paints, kGrid), 0);
}

TEST_F(MakeUpSceneTest, ItemsOfTheTypeEarringHangFreeOfTheirBoneAndGetNoVoice) {
    const TemporaryFolder extra;
    const std::filesystem::path folder = extra.getPath() + "/content/makeup/earring";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(files().resolve("content/makeup/earings/1.png"), folder / "1.png");
    std::vector<std::string> paths = files().getSearchPaths();
    const std::filesystem::path room = files().resolve("bg/makeup.jpg");
    // The new search path is written relative to the folder that holds "bg", which is two steps up
    // from the resolved picture.
    paths.push_back(std::filesystem::relative(extra.getPath(), room.parent_path().parent_path()));
    files().setSearchPaths(paths);

    enter();
    const Screenshot bare = screenshot();
    play("page 13\nwait 0.6\ntool 13 1\nwait 0.7");
    // This is a copy, so the changed type reaches the tool only through setLogicData(). The grid
    // is already open by then, and the item tapped next is handled as the new type.
    ToolBean bean = toolAt(13, 1)->getToolBean();
    bean.targetPath = "earring";
    toolAt(13, 1)->setLogicData(bean);
    play("item 1\npage 12\nwait 0.6");

    EXPECT_GT(screenshot().changedShare(bare, kLeftLobe), 0.1);
    EXPECT_EQ(findShown<MakeUpScene>()->getModel()->getDisplay("earings"), nullptr);
    EXPECT_THAT(data().getMakeUpDataMap(), ElementsAre(Pair("earring", 1)));
    EXPECT_THAT(voices(), IsEmpty());
}

TEST_F(MakeUpSceneTest, FindsAToolsPlaceAndSavesTheFacePaint) {
    enter();
    const MakeUpScene& station = *findShown<MakeUpScene>();
    EXPECT_EQ(station.getToolIndexInPage(toolAt(9, 11), 9), 11);
    EXPECT_EQ(station.getToolIndexInPage(toolAt(9, 11), 10), 0);
    EXPECT_EQ(station.getToolIndexInPage(toolAt(9, 11), 14), 0);
    // Only page 14, past the last page, is logged. A tool that isn't on an existing page gives 0
    // without a message.
    EXPECT_THAT(heard("log"), ElementsAre("==== Invalid page index ===="));

    rubOver(5, 2, kLeftCheek);
    Sprite* saved = station.saveEyeShadow(10, 100);
    // Put where the middle of the 512 × 512 picture that it was cut from was, the model's origin
    // is at (256 + 10, 100), and the butterfly's body 69 to the left of it and 92 above.
    saved->setPosition({256, 256});
    RenderTexture* copy = RenderTexture::create(512, 512);
    copy->drawNode(*saved);
    const auto image = copy->readImage();
    // The body lies at x = 266 - 69 = 197 and y = 100 + 92 = 192 from the bottom, which is row 319
    // from the top. The mirrored point, x = 335, stays empty because only the left cheek was
    // rubbed.
    EXPECT_EQ(image->getPixel(266 - 69, 511 - 192).a, kOpaque);
    EXPECT_EQ(image->getPixel(266 + 69, 511 - 192).a, 0);
}

ON_EVERY_FRAME(MakeUpOnFrameTest);

}  // namespace
