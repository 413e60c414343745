/*
 * Touches a scrolling grid of cells and checks clicks, scrolling and the mark on the chosen cell.
 * The adapter fills the grid and keeps a choice for each type; the grid turns presses into item
 * numbers, counted from 1, and reports them through the callback into clicks. Which cell lies
 * under a point depends on the scroll offset, so a flick must come to rest before the next touch.
 */
#include <gmock/gmock.h>

#include "Classes/component/depends/IAPAdapterM.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A grid over x = 100..200, y = 100..400, with ten red cells 80 wide and 100 apart.
class GridViewTest : public EngineTest {
protected:
    // A cell of 90 and a gap of 10 take 100 points, so the first three centres are at y = 350, 250
    // and 150.
    static constexpr Vec2 kFirstCell{150, 350};

    GridViewTest() {
        writePicture("cell.png", 80, 90, kRed);
        writePicture("wide.png", 200, 180, kRed);
        writePicture("chosen.png", 20, 20, kGreen);
        grid = show(GridView::create({100, 300}));
        grid->setPosition({100, 100});
        grid->setVSpace(10);
        grid->setOnItemClick([this](GridView*, int index) { clicks.push_back(index); });
        adapter = IAPAdapterM::createM(grid, "", "chosen.png");
        adapter->setData(cells("cell.png", 10), "colours");
    }

    static GridView::Items cells(const std::string& picture, int count) {
        GridView::Items items;
        while (std::ssize(items) < count) items.emplace_back(Sprite::create(picture));
        return items;
    }
    float scrolled() const { return grid->getContentOffset().y; }

    Ref<GridView> grid;
    Ref<IAPAdapterM> adapter;
    std::vector<int> clicks;
};

TEST_F(GridViewTest, APressIsAClickUpToTenPoints) {
    for (const float slip : {10, 11}) {
        press(kFirstCell - Vec2{0, 100});
        EXPECT_EQ(grid->getItemNode(2)->getOpacity(), 150);
        moveTo(kFirstCell - Vec2{slip, 100});
        release();
        EXPECT_EQ(grid->getItemNode(2)->getOpacity(), 255);
    }
    EXPECT_THAT(clicks, ElementsAre(2));
}

TEST_F(GridViewTest, GapsClippedCellsCancelsAndAHiddenGridClickNothing) {
    // The first tap hits the gap between two cells. The second is where the fourth cell would
    // stand, below the grid's edge at 100.
    tap({150, 300});
    tap({150, 50});
    EXPECT_EQ(pixelAt({150, 50}), kBare);
    press(kFirstCell);
    cancel();
    EXPECT_EQ(grid->getItemNode(1)->getOpacity(), 255);
    press(kFirstCell);
    // The pressed cell is replaced under the finger, and the release must not count for its
    // successor.
    adapter->setData(cells("cell.png", 2), "other");
    release();
    grid->setVisible(false);
    tap(kFirstCell);
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(GridViewTest, ItFollowsOneFingerOnlyInsideItself) {
    std::vector<int> states;
    grid->setScrollCallback([&](auto state, Vec2) { states.push_back(static_cast<int>(state)); });
    press({150, 150});
    press(kFirstCell, 1);
    release(1);
    // The step out to x = 250 scrolls nothing and the next one counts from there: 20 + 20 + 0 + 10
    // = 50. The wait lets the speed die, so no coasting is added.
    for (const Vec2 place : {Vec2{150, 170}, {150, 190}, {250, 250}, {150, 260}}) moveTo(place);
    wait(0.2f);
    release();
    wait(1);
    EXPECT_EQ(scrolled(), 50);
    EXPECT_THAT(states, ElementsAre(0, 3, 0, 5));
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(GridViewTest, AFlickCoastsAndTheEndsSpringBack) {
    const auto flick = [this](float from, float to, int moves) {
        press({150, from});
        glideTo({150, to}, moves);
        release();
        wait(2);
        EXPECT_FALSE(grid->isMoving());
    };
    flick(350, 150, 10);
    EXPECT_EQ(scrolled(), 0);
    flick(150, 250, 10);
    EXPECT_GT(scrolled(), 200);
    // Ten cells of 100 less the 300 in view leave 700 to scroll, and there cell 10 stands at y =
    // 150.
    flick(110, 390, 3);
    EXPECT_FLOAT_EQ(scrolled(), 700);
    tap({150, 150});
    EXPECT_THAT(clicks, ElementsAre(10));
}

TEST_F(GridViewTest, EachTypeRemembersItsChoiceAndANewOneMarksOnlyWhatIsInEffect) {
    const GridView::Items bows = cells("cell.png", 3);
    const auto chosen = [&](const GridView::Items& items, const std::string& type,
                            int inEffect = 0) {
        adapter->setData(items, type, inEffect);
        adapter->defaultChoose();
        std::vector<int> marked;
        for (int index = 1; index <= 3; ++index) {
            if (pixelAt({150, 450.0f - 100 * index}) == kGreen) marked.push_back(index);
        }
        return marked;
    };
    EXPECT_THAT(chosen(bows, "bows"), IsEmpty());
    // The choice belongs to "bows", the type on show. "paints" has none yet and falls back on the
    // 2 in effect.
    adapter->setChoose(3);
    EXPECT_THAT(chosen(cells("cell.png", 3), "paints", 2), ElementsAre(2));
    EXPECT_THAT(chosen(bows, "bows", 1), ElementsAre(3)) << "a choice outlasts what was in effect";
    // These cells went through setData() twice; a second child would mean that showing them again
    // adds to them.
    EXPECT_EQ(bows[0]->getChildren().size(), 1u);
}

TEST_F(GridViewTest, CellsWiderThanTheGridShrinkToFitAndAShortListStandsInTheMiddle) {
    adapter->setData(cells("wide.png", 2), "wide");
    // The picture of 200 by 180 is halved. The two cells span y 155 to 345, whose middle is 250,
    // like the grid's.
    EXPECT_EQ(grid->getItemNode(1)->getWorldBox(), Rect(100, 255, 100, 90));
    EXPECT_EQ(grid->getItemNode(2)->getWorldBox(), Rect(100, 155, 100, 90));
}

}  // namespace
