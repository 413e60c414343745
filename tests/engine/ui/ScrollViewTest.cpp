/*
 * Drives a 640 wide view over 2640 wide contents with simulated fingers, so the offset runs from 0
 * to 2000, and lets up to 50 more show beyond either end. The tests drag, release or cancel, let
 * time pass and read the offset or the inner container's position, which is the offset negated.
 * They cover flings, bouncing, automatic scrolling and the vertical direction.
 */
#include "engine/ui/ScrollView.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ScrollViewTest : public EngineTest {
protected:
    // The view already exists here, since member initialisers run before the constructor body.
    ScrollViewTest() {
        view->setContentSize({640, 960});
        view->setInnerContainerSize({2640, 100});
        view->setBounceLimit(50);
    }

    // Leaves the finger down, so the caller decides between a rest, a release and a cancel.
    void swipe(float fromX, float toX) {
        press({fromX, 400});
        glideTo({toX, 400}, 10);
    }

    ScrollView* view = show(ScrollView::create());
};

TEST_F(ScrollViewTest, AMovingFingerFlingsAndARestingOneDoesNot) {
    // Contents smaller than the view are enlarged to it: the height asked for was 100.
    EXPECT_EQ(view->getInnerContainer()->getContentSize(), Size(2640, 960));
    swipe(500, 300);
    wait(0.3f);
    release();
    wait(1);
    EXPECT_TRUE(isNear(view->getInnerContainer()->getPosition(), {-200, 0}));

    // The drag alone would end at 400, so a rest beyond 700 is the fling's doing.
    swipe(500, 300);
    release();
    wait(4);
    const float rest = view->getOffset();
    EXPECT_GT(rest, 700);
    wait(1);
    EXPECT_EQ(view->getOffset(), rest);
}

TEST_F(ScrollViewTest, PullsAndFlingsBeyondAnEndAreBoundedAndBounceBack) {
    // The finger travels 600 but the pull stops at the bounce limit.
    swipe(20, 620);
    EXPECT_EQ(view->getOffset(), -50);
    cancel();
    wait(1);
    EXPECT_EQ(view->getOffset(), 0);

    // Starts at 1200, and the 600 drag leads to 1800, close enough to the end for the fling to
    // overshoot it.
    view->jumpToPercent(60);
    swipe(620, 20);
    release();
    float farthest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        farthest = std::max(farthest, view->getOffset());
    }
    EXPECT_GT(farthest, 2000);
    EXPECT_LE(farthest, 2050);
    EXPECT_EQ(view->getOffset(), 2000);
}

TEST_F(ScrollViewTest, AnAutomaticScrollArrivesOnTimeUnlessAFingerTakesOver) {
    view->scrollToPercent(100, 2, false);
    wait(1);
    EXPECT_NEAR(view->getOffset(), 1000, 1);
    wait(1);
    EXPECT_EQ(view->getOffset(), 2000);

    view->scrollToPercent(0, 2, true);
    wait(1);
    const float caught = view->getOffset();
    // The last argument asks for easing: a steady scroll would be at 1000 halfway, while this one
    // is already ahead.
    EXPECT_LT(caught, 900);
    tap({300, 300});
    wait(1);
    EXPECT_EQ(view->getOffset(), caught);
}

TEST_F(ScrollViewTest, AVerticalViewStartsAtItsTopAndStopsDeadWithoutBouncing) {
    view->setDirection(ScrollView::Direction::Vertical);
    view->setBounceLimit(0);
    view->setInnerContainerSize({640, 1260});
    // The contents are 300 taller than the view, so showing their top puts their origin at -300.
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2(0, -300));
    press({100, 100});
    glideTo({400, 800}, 10);
    EXPECT_EQ(view->getInnerContainer()->getPosition(), Vec2(0, 0));
}

}  // namespace
