/*
 * Plays scripted touches against the decorating station and checks the outcome in GameData, in
 * what was heard, and in the share of pixels that changed between two screenshots. A test puts the
 * game data it needs in place before enter(), because the scene reads the same GameData object.
 * pick() chooses a pattern or an accessory from a grid, and spray() then rubs the sprayer long
 * enough for a pattern to show. Some tests work out where to tap while the target is on show and
 * use that place after it has moved or gone.
 */
#include "Classes/scene/DecorateScene.h"

#include <algorithm>

#include "Classes/frame/GameData.h"
#include "framework/services/TQVisibleRect.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr const char* kBurstSound = "tool/the stars flash.mp3";

// Given as left, bottom, width and height with y growing upwards, so the head spans x 200 to 440
// and y 760 to 900.
constexpr Rect kHead{200, 760, 240, 140};
constexpr Rect kSideHair{110, 400, 70, 250};
constexpr Rect kFace{250, 530, 140, 140};
constexpr Rect kNeckAndChest{295, 330, 50, 140};
constexpr Rect kWall{0, 400, 40, 300};

class DecorateSceneTest : public GameOnFrameTest {
protected:
    void enter() {
        play("model 3\n enter DecorateScene\n wait 4");
        happened.clear();
    }
    void pick(const char* place, int item) {
        play(format("tool %s\n wait 0.6\n item %d\n wait 0.6", place, item));
    }
    // The 85 moves are a few more than the 81 that a burst takes; with fewer than 81 no pattern
    // would show.
    void spray() { play("grab 1 1\n rub 200 500 400 700 85\n up\n wait 4"); }
    /// Wiggles the held sprayer, which is near that place, one move a frame.
    int movesToNextBurst(Vec2 place) {
        happened.clear();
        int moves = 0;
        while (moves < 100 && std::ranges::count(heard("sound"), kBurstSound) == 0) {
            // The height alternates between 5 above the place and the place itself, so that each
            // step is a real movement. A result of 100 can also mean that no burst came.
            play(format("move %f %f", place.x, place.y + static_cast<float>(++moves % 2 * 5)));
        }
        return moves;
    }
    /// A script line that taps the middle of what the node shows now.
    static std::string tapOn(const Node& node) {
        // World boxes include the design offset and script coordinates do not, so without the
        // subtraction the tap would miss on a frame that has an offset.
        const Vec2 place = node.getWorldBox().centre() - TQVisibleRect::getDesignOffset();
        return format("tap %f %f", place.x, place.y);
    }
    static std::vector<int> decorationsOnOffer() {
        std::vector<int> shown;
        for (int index : {1, 2, 3}) {
            if (findShown<ToolPageControl>()->getTool(2, index)->isVisible())
                shown.push_back(index);
        }
        return shown;
    }

    GameData& data = *GameData::getInstance();
};

TEST_P(DecorateSceneTest, APickedPatternShowsOnThe81stMoveAndOnlyOnTheHair) {
    enter();
    const Screenshot plain = screenshot();
    play("grab 1 1\n rub 200 500 400 700 200\n wait 1");
    EXPECT_EQ(data.getStencilIndex(), GameData::kNoStencil) << "no pattern is picked yet";

    play("up\n wait 0.5\n item 2\n wait 0.6\n grab 1 1\n rub 200 300 400 300 50\n up\n page 2");
    // The 50 moves before the page turn and these 50 make 100, which would pass 81 if the count
    // carried over.
    play("grab 1 1\n rub 200 300 400 300 50");
    EXPECT_EQ(data.getStencilIndex(), GameData::kNoStencil) << "a page turn starts the count again";

    play("move 300 320");
    // Stops exactly on a burst, so that the count in the next call starts from nothing and can be
    // compared with 81.
    movesToNextBurst({300, 320});
    EXPECT_EQ(data.getStencilIndex(), 2);
    EXPECT_EQ(movesToNextBurst({310, 320}), 81);

    play("up\n wait 4");
    const Screenshot glittered = screenshot();
    EXPECT_GT(glittered.changedShare(plain, kSideHair), 0.03);
    for (const Rect& bare : {kFace, kNeckAndChest, kWall}) {
        EXPECT_EQ(glittered.changedShare(plain, bare), 0) << bare;
    }
}

TEST_P(DecorateSceneTest, GlitterFollowsABraid) {
    data.setIsPiece(false);
    data.setColorPath("content/hair_dye/total/braids/pure/3/1.png");
    enter();
    const Screenshot plain = screenshot();
    pick("1 1", 1);
    spray();
    const Screenshot glittered = screenshot();
    EXPECT_GT(glittered.changedShare(plain, kHead), 0.02);
    EXPECT_EQ(glittered.changedShare(plain, {60, 400, 40, 250}), 0);
}

TEST_P(DecorateSceneTest, PickingAnAccessoryLeavesTheSprayersPatternAlone) {
    enter();
    pick("1 1", 2);
    // Item 5 differs from the sprayer's item 2, so an accessory that wrote to the stencil index
    // would be noticed.
    pick("3 1", 5);
    spray();
    EXPECT_EQ(data.getStencilIndex(), 2);
}

TEST_P(DecorateSceneTest, EachDecorationOrAccessoryReplacesTheLastAndGoesOnToTheMakeUp) {
    data.setDecoratePath("left over");
    enter();
    EXPECT_EQ(data.getDecoratePath(), "");
    Screenshot previous = screenshot();
    // Captures `previous` by reference and moves it on after each check, so every picture is
    // compared with the one worn just before it and not with the bare head.
    const auto expectWorn = [&](const std::string& picture) {
        EXPECT_EQ(data.getDecoratePath(), "content/hair_decoration/" + picture);
        const Screenshot current = screenshot();
        EXPECT_GT(current.changedShare(previous, kHead), 0.1) << picture;
        EXPECT_EQ(shownNodes<DecorationOverlay>().size(), 1u);
        previous = current;
    };

    const auto wearDecoration = [&](int decoration) {
        play(format("grab 2 %d\n move 320 800\n up\n wait 4", decoration));
        expectWorn(format("decorate_%d/1.png", decoration));
    };
    const auto wearAccessories = [&](int first, int last) {
        play("tool 3 1\n wait 0.6");
        for (int item = first; item <= last; ++item) {
            play(format("item %d", item));
            expectWorn(format("headwear/%d.png", item));
        }
    };
    wearDecoration(3);
    wearDecoration(1);
    EXPECT_THAT(decorationsOnOffer(), ElementsAre(2, 3));
    wearAccessories(1, 3);
    EXPECT_THAT(decorationsOnOffer(), ElementsAre(2, 3)) << "the first stays put away";
    wearDecoration(2);
    EXPECT_THAT(decorationsOnOffer(), ElementsAre(1, 3));
    // Accessories bring decoration 2 back on offer here, whereas decoration 1 stayed away when
    // they replaced it above.
    wearAccessories(4, 6);
    EXPECT_THAT(decorationsOnOffer(), ElementsAre(1, 2, 3));

    play("tool 3 2\n until MakeUpScene");
    EXPECT_LT(screenshot().changedShare(previous, {270, 810, 100, 70}), 0.01);
}

TEST_P(DecorateSceneTest, AnItemPickedAfterAPageTurnDoesNothing) {
    enter();
    play("tool 3 1\n wait 0.6");
    GridView* grid = findShown<GridView>();
    play("down 320 130\n move 560 130\n up");
    ASSERT_TRUE(grid->isShown());
    const std::string tapCell = tapOn(*grid->getItemNode(1));
    play(tapCell + "\n wait 1");
    EXPECT_EQ(data.getDecoratePath(), "");

    play("tool 3 1\n wait 0.6\n" + tapCell + "\n wait 1");
    EXPECT_EQ(data.getDecoratePath(), "content/hair_decoration/headwear/1.png")
        << "the same tap picks the item while the tool is still in hand";
}

TEST_P(DecorateSceneTest, ATouchOnThePageBeingLeftOpensNoGrid) {
    enter();
    play("tool 3 1\n wait 0.6");
    // Kept as text because the second tap on the tool closes the grid, while the last tap of the
    // test aims at where this cell was.
    const std::string tapCell = tapOn(*findShown<GridView>()->getItemNode(2));
    play("tool 3 1\n wait 0.6\n down 100 150\n move 400 150\n up");
    const std::string tapJewelBox = tapOn(*findShown<ToolPageControl>()->getTool(3, 1));
    play(tapJewelBox + "\n wait 0.6\n grab 2 1\n move 320 800\n up\n wait 1\n" + tapCell);
    EXPECT_EQ(findShown<GridView>(), nullptr);
    EXPECT_THAT(heard("missing"), testing::IsEmpty());
    EXPECT_EQ(data.getDecoratePath(), "content/hair_decoration/decorate_1/1.png");
}

TEST_P(DecorateSceneTest, ACellTappedAsTheGridSlidesAwayGivesADecorationNoItem) {
    enter();
    play("tool 3 1\n wait 0.6");
    const Node& cell = *findShown<GridView>()->getItemNode(2);
    play("down 100 150\n move 400 150\n up\n grab 2 1");
    ASSERT_TRUE(cell.isShown()) << "the grid is still on its way out";
    // The first finger is still holding decoration 1, so another one has to tap. It takes world
    // coordinates, without the subtraction in tapOn().
    secondFinger().tap(cell.getWorldBox().centre());
    play("up\n wait 1");
    EXPECT_THAT(heard("missing"), testing::IsEmpty());
    EXPECT_EQ(data.getDecoratePath(), "content/hair_decoration/decorate_1/1.png");
}

ON_EVERY_FRAME(DecorateSceneTest);

}  // namespace
