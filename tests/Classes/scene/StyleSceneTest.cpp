/*
 * Uses each tool of the hair station and checks the result twice: in the stored data of a section
 * or piece, and in the share of pixels that changed within a fixed rectangle. Sections start at
 * length 4 and lose their place on the model to a braid or bun once it has been rubbed in long
 * enough. StyleOnFrameTest repeats its tests over the frames, while StyleSceneTest can send move
 * events directly to count them exactly.
 */
#include "Classes/scene/StyleScene.h"

#include "tests/support/HairStationTest.h"

using namespace engine;

namespace {

/// Where the left sections' longest ends hang, and the hair beside the face on either side.
constexpr Rect kLeftEnds{{100, 310}, {110, 90}};
constexpr Rect kLeftSide{{130, 450}, {70, 150}};
constexpr Rect kRightSide{{440, 450}, {70, 150}};

class StyleOnFrameTest : public HairStationTest<GameOnFrameTest> {
protected:
    void SetUp() override { visit("StyleScene"); }
};
ON_EVERY_FRAME(StyleOnFrameTest);

TEST_P(StyleOnFrameTest, EachSectionIsCutAndGrownThroughFourLengths) {
    const Screenshot before = screenshot();
    for (int n = 1; n <= kHairSections; ++n) {
        // The first cut takes length 4 to 3. The fourth finds the hair at its shortest and leaves
        // it at 1.
        for (int length : {3, 2, 1, 1}) {
            useOn("1 1", n);
            ASSERT_EQ(section(n).length, length) << "section " << n;
        }
    }
    EXPECT_GT(screenshot().changedShare(before, kLeftEnds), 0.8);
    // Four uses on each section but three sounds, as the cut that changes nothing is silent. The
    // spray below follows the same rule at full length.
    EXPECT_EQ(timesHeard("hairstyle/scissors_use.mp3"), 3 * kHairSections);

    for (int n = 1; n <= kHairSections; ++n) {
        for (int length : {2, 3, 4, 4}) {
            useOn("1 2", n);
            ASSERT_EQ(section(n).length, length) << "section " << n;
        }
    }
    // Hair that has grown back must look as it did at the start, not just carry the same number.
    EXPECT_LT(screenshot().changedShare(before, kLeftEnds), 0.01);
    EXPECT_EQ(timesHeard("sound/hairstyle/spray_use.mp3"), 3 * kHairSections);
}

TEST_P(StyleOnFrameTest, TheIronsSweepDownTheSectionThatTheyChange) {
    // The item is chosen before the first picture is taken, so the opened grid does not count as a
    // change. Item 2 gives style 3, which the second iron applies below.
    play("tool 2 2\n item 2\n wait 0.6");
    const Screenshot before = screenshot();
    for (const auto& [index, style] : {std::pair{1, kStraightStyle}, std::pair{2, 3}}) {
        for (int n = 1; n <= 4; ++n) {
            dropOn(format("2 %d", index), n);
            play("wait 0.5");
            // Half a second into the sweep the iron must still be over its section. Adding 320
            // brings the model's local x to the scale of kOnSection, which counts from 0 while
            // sections count from 1.
            const float x = model().toLocal(tool(2, index).getWorldResponsePoint()).x + 320;
            EXPECT_NEAR(x, kOnSection.at(n - 1).x, 35) << "tool " << index << ", section " << n;
            // 3 - index is the other iron of the page: 2 for 1 and 1 for 2.
            EXPECT_FALSE(tool(2, 3 - index).isVisible());
            play("wait 0.9");
            EXPECT_EQ(section(n), (_HairData{"pure", style, 0, 4}));
        }
        EXPECT_GT(screenshot().changedShare(before, kLeftSide), 0.2);
    }
    EXPECT_EQ(timesHeard("hairstyle/jiaban_use.mp3"), 8);
}

TEST_P(StyleOnFrameTest, AnyBraidOrBunTakesThePlaceOfTheSectionsUntilThePageTurns) {
    const GameData& data = *GameData::getInstance();
    const Screenshot loose = screenshot();
    for (const auto& [place, folder] : {std::pair{"3 1", "braids"}, std::pair{"3 2", "bun"}}) {
        play(format("tool %s", place));
        for (int item = 1; item <= 3; ++item) {
            play(format("item %d", item));
            const Screenshot before = screenshot();
            rubIn(place);
            // The path names the folder and the item: place 3 2 with item 3 gives
            // hair_dye/total/bun/pure/1/3.png.
            EXPECT_EQ(data.getColorPath(), format("hair_dye/total/%s/pure/1/%d.png", folder, item));
            EXPECT_GT(screenshot().changedShare(before, {{170, 350}, {300, 480}}), 0.1);
        }
    }
    EXPECT_FALSE(data.getIsPiece());
    EXPECT_EQ(data.getBunInId(), 3);
    // Buns came last, so the earlier braid choice has been reset to -1. Only one kind of piece is
    // chosen at a time.
    EXPECT_EQ(data.getBraidsId(), -1);

    // Turning the page brings the loose sections back, and beside the face the screen must match
    // the picture taken before any piece.
    play("page 2\n wait 1");
    EXPECT_TRUE(data.getIsPiece());
    EXPECT_LT(screenshot().changedShare(loose, kRightSide), 0.01);
}

class StyleSceneTest : public HairStationTest<GameTest> {
protected:
    void SetUp() override { visit("StyleScene"); }

    static void reportMoves(int count) {
        // Posts the events without a finger, so the number of moves does not depend on frames or
        // distance. The tool sent is 3 1 even in a test where a bun is chosen.
        for (int i = 0; i < count; ++i) postLogicEvent(kLogicMove, {&tool(3, 1), kChosenPieceBone});
    }
};

TEST_F(StyleSceneTest, ACutKeepsTheSectionsOwnStyle) {
    useOn("2 1", 1);
    play("tool 2 2\n item 4");
    useOn("2 2", 3);
    // One cut takes each section from 4 to 3. Section 1 keeps the straight style, section 2 the
    // style 1 it began with, and section 3 the 5 that came from item 4.
    for (int n : {1, 2, 3}) useOn("1 1", n);
    EXPECT_EQ(section(1), (_HairData{"pure", kStraightStyle, 0, 3}));
    EXPECT_EQ(section(2), (_HairData{"pure", 1, 0, 3}));
    EXPECT_EQ(section(3), (_HairData{"pure", 5, 0, 3}));
}

TEST_F(StyleSceneTest, HairThatWasCutAwayCannotBePicked) {
    for (int n : {3, 3, 4, 4}) useOn("1 1", n);
    for (const char* place : {"1 1", "1 2", "2 1"}) {
        // Sections 3 and 4 are down to length 2, so this drop point lies below their ends.
        // Scissors, spray and iron must all miss, or a length or style would differ below.
        play(format("grab %s\n move 470 340\n up\n wait 1.4", place));
    }
    EXPECT_EQ(section(3), (_HairData{"pure", 1, 0, 2}));
    EXPECT_EQ(section(4), (_HairData{"pure", 1, 0, 2}));
}

TEST_F(StyleSceneTest, APieceComesWithThe81stMoveAfterItsChoiceAndGoesEvenInMidFade) {
    const GameData& data = *GameData::getInstance();
    play("tool 3 1");
    // Moves made before an item is chosen must not count towards the 81.
    reportMoves(100);
    play("item 1");
    reportMoves(80);
    EXPECT_TRUE(data.getIsPiece());
    reportMoves(1);
    EXPECT_FALSE(data.getIsPiece());

    // The page turns while the piece is still fading in, and a second later it must be fully
    // transparent, not stuck halfway.
    play("page 2\n wait 1");
    EXPECT_EQ(model().getDisplay(kChosenPieceBone)->getOpacity(), 0);
}

TEST_F(StyleSceneTest, TheLooseHairStaysUntilThePieceCoversIt) {
    play("tool 3 1\n item 2\n wait 0.6");
    const Screenshot loose = screenshot();
    reportMoves(81);
    play("wait 0.3");
    const Screenshot changing = screenshot();
    play("wait 1");
    const Screenshot braided = screenshot();
    constexpr Rect kBraid{{170, 350}, {300, 480}};
    // Makes sure that the middle picture was taken during the change; a finished fade would pass
    // the next check without testing it.
    EXPECT_GT(changing.changedShare(braided, kBraid), 0.2);
    // If the loose hair faded out while the piece faded in, the background would shine through and
    // pixels would leave the way from one picture to the other.
    EXPECT_LT(shareOffTheWay(loose, changing, braided, kBraid), 0.05);
}

TEST_F(StyleSceneTest, ABraidStaysUnderTheBunThatReplacesItAndThenGoesGently) {
    play("tool 3 1\n item 2");
    reportMoves(81);
    play("wait 1.5");
    const Screenshot braided = screenshot();
    play("tool 3 2\n item 1\n wait 0.6");
    // Counted from these moves, the pictures come at 0.4 seconds, with the braid still whole under
    // the bun, at 0.9, with the braid partly gone, and at 1.9, when all is settled.
    reportMoves(81);
    play("wait 0.4");
    const Screenshot covering = screenshot();
    play("wait 0.5");
    const Screenshot uncovering = screenshot();
    play("wait 1");
    const Screenshot bun = screenshot();
    // Where the braid hangs beside the face, and the bun's hair leaves the room free.
    constexpr Rect kBraidAlone{{400, 300}, {50, 150}};
    // The rectangle is only of use if braid and bun differ clearly in it, so this is settled
    // before the two finer checks.
    ASSERT_GT(bun.changedShare(braided, kBraidAlone), 0.3);
    EXPECT_LT(covering.changedShare(braided, kBraidAlone), 0.1);
    EXPECT_GT(uncovering.changedShare(bun, kBraidAlone), 0.2) << "the braid goes at once";
    constexpr Rect kCrown{{200, 650}, {240, 150}};
    EXPECT_LT(shareOffTheWay(braided, covering, bun, kCrown), 0.05);
}

TEST_F(StyleSceneTest, TheModelIsFullSizeAgainHoweverBrieflyTheLastPageShowed) {
    // One drag turns to the last page and the next turns back at once, before a change of scale
    // could finish.
    play("page 2\n down 400 110\n move 300 110\n up\n down 300 110\n move 400 110\n up\n wait 1");
    ASSERT_EQ(findShown<ToolPageControl>()->getPage(), 2);
    EXPECT_EQ(model().getScale(), 1);
}

TEST_F(StyleSceneTest, TheLaterStationsAgreeOnAPieceThatWasChosenButNotRubbedIn) {
    play("tool 3 1\n item 1");
    rubIn("3 1");
    // The bun is chosen but never rubbed in, so the stored path still names the braid. The next
    // station has to go by the choice.
    play("tool 3 2\n item 2");
    const GameData& data = *GameData::getInstance();
    ASSERT_EQ(data.getColorPath(), "hair_dye/total/braids/pure/1/1.png") << "the braid rubbed in";

    // The road past the dye station, which would otherwise find the bun by its number.
    play("enter MapScene\n enter MixWaterScene\n enter DecorateScene");
    EXPECT_EQ(data.getColorPath(), "hair_dye/total/bun/pure/1/2.png");
    play("enter ColorScene");
    EXPECT_EQ(data.getBunInId(), 2);
    EXPECT_EQ(data.getColorPath(), "hair_dye/total/bun/pure/1/2.png");
}

TEST_F(StyleSceneTest, AVisitDropsTheOldHairAndItsSavedHighlights) {
    const GameData& data = *GameData::getInstance();
    useOn("1 1", 1);
    // Tool 3 3 leads on to the dye station, and leaving that for the map stores the highlights.
    // The check that they exist comes first, as otherwise their absence later would prove nothing.
    play("tool 3 3\n until ColorScene\n enter MapScene");
    EXPECT_EQ(timesHeard("sound/ui/button_next.mp3"), 1);
    ASSERT_NE(data.getMakeUpdata("tiaoran_5"), nullptr);

    visit("StyleScene");
    EXPECT_EQ(section(1).length, kLongestHair);
    EXPECT_EQ(data.getPixelMask(), nullptr);
    EXPECT_EQ(data.getMakeUpdata("tiaoran_5"), nullptr);

    // The second round does the same with a bun, whose dyed picture is kept as one sprite.
    play("tool 3 2\n item 1");
    rubIn("3 2");
    play("enter ColorScene\n enter MapScene");
    ASSERT_NE(data.getMakeUpSprite(), nullptr);
    visit("StyleScene");
    EXPECT_EQ(data.getMakeUpSprite(), nullptr);
}

}  // namespace
