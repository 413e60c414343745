/*
 * Checks which touch events an area reports while it sits on a scroll view that follows the same
 * finger. The fixture places the area on the view's inner container and collects its events in
 * `heard`; the tests compare them and the view's offset after each gesture.
 */
#include "Classes/component/depends/TouchLayer.h"

#include "Classes/component/depends/ScrollViewEx.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using enum TouchLayer::TouchEventType;

namespace {

/// An area on a damped scroll view, as on the map.
class TouchLayerTest : public EngineTest {
protected:
    TouchLayerTest() {
        view->setContentSize({600, 960});
        view->setInnerContainerSize({2000, 960});
        view->setBounceLimit(100);
        TouchLayer* area = TouchLayer::create({200, 200});
        area->setPosition({300, 300});
        area->setTouchEventCallBack([this](TouchLayer*, auto type) { heard.push_back(type); });
        view->getInnerContainer()->addChild(area);
    }

    // Empties the list as well, so each check sees only the events since the last one.
    auto takeHeard() { return std::exchange(heard, {}); }

    ScrollViewEx* view = show(ScrollViewEx::create());
    std::vector<TouchLayer::TouchEventType> heard;
};

TEST_F(TouchLayerTest, ReportsOnlyTouchesThatBeginInsideAndAnEndOnlyInside) {
    // The area covers 300 to 500 both ways, and its upper edge at 500 no longer belongs to it.
    // Moving inside afterwards doesn't make up for a start outside.
    press({300, 500});
    moveTo({300, 300});
    release();
    EXPECT_TRUE(takeHeard().empty());

    press({400, 400});
    moveTo({400, 600});
    release();
    EXPECT_EQ(takeHeard(), std::vector({BEGAN, MOVED}));

    press({300, 300});
    moveTo({300, 600});
    // Unlike a lift, a cancel is reported even outside the area.
    cancel();
    EXPECT_EQ(takeHeard(), std::vector({BEGAN, MOVED, CANCELED}));
    EXPECT_EQ(view->getOffset(), 0);
}

TEST_F(TouchLayerTest, ADragAlsoScrollsTheViewAndTheAreaGoesAlong) {
    press({300, 300});
    // 140 to the left scrolls 70, as the view follows at half the finger's pace.
    moveTo({160, 300});
    EXPECT_EQ(view->getOffset(), 70);
    release();
    EXPECT_EQ(takeHeard(), std::vector({BEGAN, MOVED, ENDED}));
}

TEST_F(TouchLayerTest, TheViewFollowsAtASixteenthBeyondAnEndAndNotAtAllOffTheView) {
    press({100, 800});
    moveTo({140, 800});
    EXPECT_EQ(view->getOffset(), -20);
    // Already beyond the end, another 320 adds only 320 / 16 = 20.
    moveTo({460, 800});
    EXPECT_EQ(view->getOffset(), -40);
    // x = 620 is off the view, which is 600 wide; coming back to 500 doesn't take up the drag
    // again.
    moveTo({620, 800});
    moveTo({500, 800});
    EXPECT_EQ(view->getOffset(), -40);
}

}  // namespace
