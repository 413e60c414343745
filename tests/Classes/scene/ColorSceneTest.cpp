/*
 * Works the dye station's brushes, sprays and highlight tools, and judges the result by the saved
 * hair data and by how much of the screen has changed. Hair comes either in five sections, dyed
 * one by one, or as one piece, dyed whole and saved as a picture path. Most tests choose a tool
 * and an item, rub or paint, and compare screenshots from before and after. Others go on to later
 * stations to see that the look is carried along, and follow the strands being saved as the
 * station is left.
 */
#include "Classes/scene/ColorScene.h"

#include "Classes/frame/SceneEnterController.h"
#include "engine/scene/Director.h"
#include "tests/support/HairStationTest.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DyeOnFrameTest : public HairStationTest<GameOnFrameTest> {
protected:
    // A 10 by 10 square centred on a point of the section. Sections count from 1 and the list from
    // 0.
    static Rect around(int section) { return {kOnSection.at(section - 1) - Vec2{5, 5}, {10, 10}}; }

    void visitWithPiece(const std::string& tool, int item) {
        // The piece has to be put on at the style station first, as the dye station only colours
        // the hair it finds.
        visit("StyleScene");
        play(format("tool %s\n item %d", tool.c_str(), item));
        rubIn(tool);
        visit("ColorScene");
    }

    /// Paints highlights, and checks that the decoration station shows the same crown.
    void expectHighlightsToBeCarriedOn() {
        // Taken before painting: without proof that the highlights changed the crown, the match at
        // the next station would also hold if none had been painted.
        const Screenshot plain = screenshot();
        paintHighlights();
        const Screenshot painted = screenshot();
        EXPECT_GT(painted.changedShare(plain, kCrown), 0.1);
        play("tool 3 5\n until MixWaterScene\n enter DecorateScene\n wait 5");
        EXPECT_LT(screenshot().changedShare(painted, kCrown), 0.02);
    }
};
ON_EVERY_FRAME(DyeOnFrameTest);

TEST_P(DyeOnFrameTest, TheBrushesDyeOneSectionAtATimeOnceAColourIsChosen) {
    visit("ColorScene");
    EXPECT_THAT(heard("analytics"), Contains("vivelle_noncore hairdye"));
    EXPECT_THAT(heard("music"), Contains("hairdye/hairdye_bg.mp3"));
    // No colour has been picked yet, so the brush leaves the section at its initial values.
    useOn("1 1", 1);
    EXPECT_EQ(section(1), (_HairData{"pure", 1, 0, 4}));

    for (int n = 1; n <= kHairSections; ++n) {
        // For the sections, item n + 3 saves colour n + 2: section 1 gets item 4 and is saved with
        // colour 3.
        play(format("item %d", n + 3));
        const Screenshot before = screenshot();
        useOn("1 1", n);
        EXPECT_EQ(section(n), (_HairData{"pure", 1, n + 2, 4}));
        const Screenshot after = screenshot();
        for (int other = 1; other <= kHairSections; ++other) {
            // The comparison counts as 1 or 0, so the dyed section must change by more than about
            // 0.8 and the others by less than about 0.2.
            EXPECT_NEAR(after.changedShare(before, around(other)), other == n, 0.2) << other;
        }
    }

    // Section 3 was dyed in the loop above; the other brush replaces both its kind and its colour.
    play("tool 2 1\n item 5");
    useOn("2 1", 3);
    EXPECT_EQ(section(3), (_HairData{"mix", 1, 5, 4}));

    const Screenshot dyed = screenshot();
    visit("ColorScene");
    EXPECT_LT(screenshot().changedShare(dyed, {{130, 400}, {70, 300}}), 0.01);
    EXPECT_LT(screenshot().changedShare(dyed, {{440, 400}, {60, 300}}), 0.01);
}

TEST_P(DyeOnFrameTest, HighlightsGoOnAndComeOffAWholeLockAtATimeAndAreCarriedOn) {
    visit("ColorScene");
    play("tool 3 2\n item 3\n wait 0.6");
    const Screenshot plain = screenshot();
    // Below the crown, where the brush never went.
    constexpr Rect kLengths{{440, 560}, {70, 100}};
    paintHighlights();
    EXPECT_GT(screenshot().changedShare(plain, kCrown), 0.1);
    EXPECT_GT(screenshot().changedShare(plain, kLengths), 0.05);

    // The rub stays at y 780, far above the lengths, yet these must come clean too, because a lock
    // loses its highlights as a whole.
    play("grab 3 1\n rub 220 780 420 780 30\n up\n wait 1.5");
    EXPECT_LT(screenshot().changedShare(plain, kCrown), 0.01);
    EXPECT_LT(screenshot().changedShare(plain, kLengths), 0.01);
    expectHighlightsToBeCarriedOn();
}

TEST_P(DyeOnFrameTest, APieceIsDyedWholeAndItsHighlightsAreCarriedOn) {
    const GameData& data = *GameData::getInstance();
    visitWithPiece("3 1", 2);
    const Screenshot natural = screenshot();
    rubIn("1 1");
    EXPECT_EQ(timesHeard("tool/the stars flash.mp3"), 0);

    play("item 8");
    rubIn("1 1");
    // The two kinds order their paths differently: here colour 8 is the folder and piece 2 the
    // file, while the mixed path below has the piece first and then the colour.
    EXPECT_EQ(data.getColorPath(), "content/hair_dye/total/braids/pure/8/2.png");
    EXPECT_GT(screenshot().changedShare(natural, kCrown), 0.8);
    EXPECT_EQ(timesHeard("tool/the stars flash.mp3"), 1);

    play("tool 2 1\n item 3");
    rubIn("2 1");
    EXPECT_EQ(data.getColorPath(), "content/hair_dye/total/braids/mix/2/3.png");
    expectHighlightsToBeCarriedOn();

    // The second visit shows the undyed piece again, and so must the stations after it.
    visit("ColorScene");
    EXPECT_EQ(data.getColorPath(), "hair_dye/total/braids/pure/1/2.png");
}

TEST_P(DyeOnFrameTest, APieceStaysWholeUnderItsNewColourUntilThatCoversIt) {
    visitWithPiece("3 1", 2);
    play("tool 1 1\n item 8\n wait 0.5");
    const Screenshot natural = screenshot();
    play("grab 1 1");
    // Rubs until the sound tells that the dye has taken, giving up after 20 rounds. Stopping there
    // matters, as the next picture must catch the change half done.
    for (int moves = 0; moves < 20 && timesHeard("tool/the stars flash.mp3") == 0; ++moves) {
        play("move 400 750\n move 250 600");
    }
    play("up\n wait 0.15");
    const Screenshot changing = screenshot();
    play("wait 1.5");
    const Screenshot dyed = screenshot();
    EXPECT_GT(dyed.changedShare(natural, kCrown), 0.8);
    // 0.15 seconds after the brush is lifted, over half the crown still has to differ from the
    // final colour, or the check below would have no change to look at.
    EXPECT_GT(changing.changedShare(dyed, kCrown), 0.5);
    EXPECT_LT(shareOffTheWay(natural, changing, dyed, kCrown), 0.1);
}

class ColorSceneTest : public HairStationTest<GameTest> {
protected:
    /// The strands that the game state holds.
    static std::vector<Sprite*> savedStrands() {
        std::vector<Sprite*> strands;
        for (int n = 1; n <= kHairSections; ++n) {
            // Sections without a saved strand are skipped, so the size of the result tells how
            // many have been saved so far.
            if (Sprite* strand = GameData::getInstance()->getMakeUpdata(strandBone(n)))
                strands.push_back(strand);
        }
        return strands;
    }
};

TEST_F(ColorSceneTest, TheStrandsAreSavedAStepAtATimeOnceTheVeilHidesThemAndNoneIsLost) {
    visit("ColorScene");
    play("tool 3 2\n item 3");
    paintHighlights();
    const Screenshot painted = screenshot();

    // Out of the station, a second entry past the fade's middle cuts it short with strands unsaved.
    play("tool 3 5\n wait 0.3");
    ASSERT_TRUE(director().isInTransition());
    play("wait 0.4");
    EXPECT_THAT(savedStrands(), IsEmpty()) << "nothing is drawn into them while she shows";
    // Goes on by about one frame at a time and stops at the first saved strand. Finding exactly
    // one shows that they are not all saved in the same step.
    for (int frame = 0; frame < 30 && savedStrands().empty(); ++frame) play("wait 0.017");
    EXPECT_EQ(savedStrands().size(), 1u);
    // Four strands are still unsaved here, and all five must be there once the loading screen is
    // up.
    SceneEnterController::getInstance()->enterMapScene();
    play("until LoadingScene");
    EXPECT_EQ(savedStrands().size(), kHairSections);

    play("until MapScene\n enter DecorateScene\n wait 5");
    EXPECT_LT(screenshot().changedShare(painted, kCrown), 0.02);
}

TEST_F(ColorSceneTest, LeavingSavesTheStrandsBeforeTheFadeOutEndsAndThenNoMore) {
    visit("ColorScene");
    play("tool 3 2\n item 3");
    paintHighlights();
    play("tool 3 5\n wait 1.1");
    ASSERT_TRUE(director().isInTransition());
    const std::vector<Sprite*> saved = savedStrands();
    EXPECT_EQ(saved.size(), kHairSections);
    play("until LoadingScene");
    // Compares the pointers themselves, so a strand saved a second time as a new sprite would be
    // noticed.
    EXPECT_EQ(savedStrands(), saved);
}

TEST_F(ColorSceneTest, AColourBrushAfterTheHighlightBrushBringsBackTheColourNotTheHighlights) {
    GameData& data = *GameData::getInstance();
    // False goes with hair worn as one piece, whereas the initial five sections have this flag
    // true. Bun 2 gives the 2.png in the path below.
    data.setIsPiece(false);
    data.setBunInId(2);
    visit("ColorScene");
    play("tool 1 1\n item 5");
    rubIn("1 1");
    const Screenshot dyed = screenshot();

    play("tool 3 2\n item 3");
    paintHighlights();
    // The same colour brush without a new pick: it must return to item 5, and the picture must
    // match the one from before the highlights.
    rubIn("1 1");
    play("page 3");
    EXPECT_EQ(data.getColorPath(), "content/hair_dye/total/bun/pure/5/2.png");
    EXPECT_LT(screenshot().changedShare(dyed, kCrown), 0.01);
}

TEST_F(ColorSceneTest, OnlyTheHighlightBrushStartsWithAColourMarked) {
    visit("ColorScene");
    play("tool 1 1\n wait 0.7");
    EXPECT_THAT(markedGridCells(), IsEmpty()) << "a colour brush dyes nothing until one is picked";
    play("tool 3 2\n wait 0.7");
    EXPECT_THAT(markedGridCells(), ElementsAre(1));
}

TEST_F(ColorSceneTest, HairAsOnePieceButNoBraidOrBunHandsOnNoPictureAndAsksForNone) {
    GameData& data = *GameData::getInstance();
    data.setIsPiece(false);
    // With -1 for both ids there is no bun or braid to build a picture path from, so no brush may
    // ask for a file.
    data.setBunInId(-1);
    data.setBraidsId(-1);
    data.setColorPath("");
    visit("ColorScene");
    // Each brush's grid, and the highlights' strands.
    play("tool 1 1\n wait 0.7\n tool 2 1\n wait 0.7\n tool 3 2\n wait 0.7");
    rubIn("1 1");
    EXPECT_EQ(data.getColorPath(), "");
    EXPECT_THAT(heard("missing"), IsEmpty());
}

TEST_F(ColorSceneTest, ADraggedBrushGetsItsItemsBackAfterATapOnAnother) {
    constexpr Rect kGrid{540, 400, 100, 300};
    visit("ColorScene");
    const auto dragPureBrush = [this] { play("grab 1 1\n move 60 300\n up\n wait 3"); };
    dragPureBrush();
    const Screenshot pure = screenshot();
    // The grid must visibly change for the other brush; otherwise finding the first brush's items
    // again would prove nothing.
    play("tool 2 1\n wait 3");
    EXPECT_GT(screenshot().changedShare(pure, kGrid), 0.05);
    dragPureBrush();
    EXPECT_LT(screenshot().changedShare(pure, kGrid), 0.01);
}

TEST_F(ColorSceneTest, EachSprayPuffsAndLeavesNoRequestToTheNextTool) {
    visit("ColorScene");
    for (const char* spray : {"1 2", "2 2", "3 4"}) useOn(spray, 3);
    EXPECT_EQ(timesHeard("sound/hairstyle/spray_use.mp3"), 2);
    EXPECT_EQ(timesHeard("sound/hairstyle/spray_pick.mp3"), 2);

    // The brush is let go away from the hair and must be unlocked 0.4 seconds later, which it
    // would not be if a spray's request had passed to it.
    play("grab 1 1\n move 30 880\n up\n wait 0.4");
    EXPECT_FALSE(tool(1, 1).isActionLock());
}

}  // namespace
