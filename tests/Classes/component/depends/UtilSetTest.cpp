/*
 * Drives the shared UtilSet through the engine test fixture: delayed calls, the screen lock and
 * dragging, random draws, dates, splitting and captures. Tests move time on themselves with step()
 * and wait(), so a delay can be checked to the exact step. The lock belongs to the one UtilSet
 * instance, so a test that takes it has to give it back.
 */
#include "Classes/component/depends/UtilSet.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class UtilSetTest : public EngineTest {
protected:
    UtilSet& util = *UtilSet::getInstance();
};

TEST_F(UtilSetTest, DelayedCallsAllRunOnTimeAndOutliveTheScene) {
    int calls = 0;
    for (int i = 0; i < 3; ++i) util.delayInvoked(0.3f, [&](float) { ++calls; });
    director().replaceScene(Scene::create());
    // At sixty steps a second, 0.3 s is 18 steps: nothing may have run after 17, and the next step
    // runs all three calls.
    step(17);
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 3);
    wait(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(UtilSetTest, ANodeIsDraggedOnlyWhileShownAndEveryLockIsOff) {
    Node* parent = show(Node::create());
    Node* box = ColorLayer::create(kRed, {100, 100});
    parent->addChild(box);
    std::vector<TouchPhase> heard;
    util.addNodeMoveEvent(box, nullptr, [&](Node*, TouchPhase phase) { heard.push_back(phase); });

    util.lockScreen();
    util.lockScreen();
    util.unlockScreen();
    tap({50, 50});
    util.unlockScreen();
    // Locks are counted, so the tap above met a screen with one of its two locks left. This unlock
    // is one more than there were locks, and the drag below works only if the surplus leaves the
    // screen open.
    util.unlockScreen();
    parent->setVisible(false);
    tap({50, 50});
    EXPECT_THAT(heard, ElementsAre());

    parent->setVisible(true);
    press({50, 50});
    moveTo({80, 60});
    release();
    EXPECT_THAT(heard, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended));
    EXPECT_EQ(box->getPosition(), Vec2(30, 10));
}

TEST_F(UtilSetTest, DrawsKeepToTheirRangesAndNeverDivideByNought) {
    std::vector<int> drawn{99};
    // Seven numbers are asked of a range that holds five, so the draw has to stop at five, and the
    // 99 already in the list stays.
    util.randomNotRepeat(1, 5, 7, drawn);
    EXPECT_THAT(drawn, testing::UnorderedElementsAre(99, 1, 2, 3, 4, 5));

    std::set<long> tenths;
    for (int i = 0; i < 1000; ++i) tenths.insert(std::lround(util.randomF(0, 1, 1) * 10));
    // With one decimal the upper bound covers its whole unit: 0.0 to 1.9 gives 20 values.
    EXPECT_EQ(tenths.size(), 20u);
    EXPECT_EQ(*tenths.rbegin(), 19);
    EXPECT_EQ(util.randomF(0, 1, -1), 0);

    EXPECT_EQ(util.randomNum(5, 4), 5);
    EXPECT_EQ(util.randomFNum(1, 0, 0), 1);
    util.randomNotRepeat(2, 1, 1, drawn);
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_EQ(countLogged("Assert failed: 最小值大于最大值错误"), 3);
}

TEST_F(UtilSetTest, DatesHoldAcrossLeapDaysAndPast2038) {
    const struct {
        std::int64_t millis;
        int zone;
        const char* text;
        // Whole days since 1 January of the year 1, which is day 0.
        int absoluteDay;
    } cases[] = {{0, 8, "1970-01-01 08:00:00", 719162},
                 {1'709'208'000'999, 0, "2024-02-29 12:00:00", 738944},
                 {1'704'038'399'000, 8, "2023-12-31 23:59:59", 738884},
                 {4'107'542'400'000, 0, "2100-03-01 00:00:00", 766703}};
    // The second case drops its 999 ms, the third is still in the old year only with its zone
    // added, and the fourth lies beyond 2^31 - 1 seconds, in a century year without a leap day.
    for (const auto& [millis, zone, text, absoluteDay] : cases) {
        const UtilSet::kDate date = util.convertToDate(millis, zone);
        EXPECT_EQ(util.convertToDateFormat(date, "%d-%02d-%02d %02d:%02d:%02d"), text);
        EXPECT_EQ(util.absDay(date), absoluteDay);
    }
    EXPECT_EQ(util.getCurrentTimeFormat("%500d").size(), 63u);
}

TEST_F(UtilSetTest, SplittingKeepsEmptyPiecesAndAlwaysEnds) {
    EXPECT_THAT(util.split("a,,b,", ","), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(util.split("", ","), ElementsAre(""));
    EXPECT_THAT(util.split("aaa", "aa"), ElementsAre("", ""));
    EXPECT_THAT(util.split("ab", ""), ElementsAre("ab"));
}

TEST_F(UtilSetTest, ACaptureCentresAndScalesItsNodesAndPutsThemBack) {
    Node* box = ColorLayer::create(kRed, {200, 200});
    box->setPosition({7, 9});
    const Ref<Image> picture = util.captureScreen({box}, {320, 240})->readImage();
    // The box is drawn at half size, 100 by 100, so its left edge is at (320 - 100) / 2 = 110 and
    // its top at (240 - 100) / 2 = 70.
    EXPECT_EQ(picture->getPixel(111, 71), kRed);
    EXPECT_EQ(picture->getPixel(108, 71), Rgba{});
    EXPECT_EQ(box->getBoundingBox(), Rect(7, 9, 200, 200));
}

}  // namespace
