/*
 * Puts widgets with plain coloured pictures at one spot, touches them and checks both the phases
 * they report and the pixels they show. The widgets made by add() all write to one shared list,
 * which takeHeard() returns and empties, so each comparison covers only the touches since the last
 * one. A phase appearing twice would mean that two overlapping widgets had answered.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using enum TouchPhase;

namespace {

// The widgets are centred here and their pictures are 100 wide, so they cover 250 to 350 both
// ways.
constexpr Vec2 kOn{300, 300};
constexpr Vec2 kOff{500, 500};

class WidgetTest : public EngineTest {
protected:
    WidgetTest() {
        writePicture("red.png", 100, 100, kRed);
        writePicture("green.png", 100, 100, kGreen);
    }

    template <class Kind>
    Kind* add(Node& parent) {
        Kind* widget = Kind::create();
        widget->loadTexture("red.png");
        widget->setPosition(kOn);
        widget->setTouchCallback([this](Widget*, TouchPhase phase) { heard.push_back(phase); });
        parent.addChild(widget);
        return widget;
    }

    std::vector<TouchPhase> takeHeard() { return std::exchange(heard, {}); }

    std::vector<TouchPhase> heard;
};

// The image view lies on top of both buttons, yet neither takes the touch from them nor reports
// one itself.
TEST_F(WidgetTest, OnlyAReleaseOnTheTopmostButtonIsAClick) {
    add<Button>(scene());
    add<Button>(scene());
    add<ImageView>(scene());
    tap(kOn);
    EXPECT_EQ(takeHeard(), std::vector({Began, Ended}));

    press(kOn);
    moveTo(kOff);
    release();
    EXPECT_EQ(takeHeard(), std::vector({Began, Moved, Cancelled}));

    press(kOn);
    cancel();
    EXPECT_EQ(takeHeard(), std::vector({Began, Cancelled}));
}

TEST_F(WidgetTest, TakesNoTouchWhileAnAncestorHidesOrClipsIt) {
    Panel* panel = show(Panel::create());
    add<Button>(*panel);
    panel->setVisible(false);
    tap(kOn);
    panel->setVisible(true);
    // Clips at x = 290, which leaves the button's left 40 visible but cuts off its centre.
    panel->setContentSize({kOn.x - 10, 960});
    panel->setClipping(true);
    tap(kOn);
    EXPECT_TRUE(takeHeard().empty());
    EXPECT_EQ(pixelAt(kOn), kBare);

    // At x = 280 the press lands on the part still visible. Hiding the panel while the finger is
    // down must turn the release into a cancel, not a click.
    press(kOn - Vec2{20, 0});
    panel->setVisible(false);
    release();
    EXPECT_EQ(takeHeard(), std::vector({Began, Cancelled}));
}

TEST_F(WidgetTest, FollowsOneFingerAndRecoversFromBeingRemovedUnderIt) {
    // This one must not get the second finger either.
    add<Button>(scene());
    // The reference keeps the button alive once its parent lets go of it.
    const Ref<Button> button = add<Button>(scene());
    press(kOn);
    press(kOn, 1);
    release(1);
    button->removeFromParent();
    release();
    EXPECT_EQ(takeHeard(), std::vector({Began}));

    // Back in the scene it answers a fresh tap, so the touch it lost has not left it waiting for
    // the old finger.
    show(button.get());
    tap(kOn);
    EXPECT_EQ(takeHeard(), std::vector({Began, Ended}));
}

// The rim is 48 from the centre, just inside the half width of 50. The pressed button shrinks
// until that point is bare, but the release there must still count as a click.
TEST_F(WidgetTest, APressedButtonDipsButCanStillBeReleasedAtItsRim) {
    add<Button>(scene())->loadPressedTexture("green.png");
    const Vec2 rim = kOn + Vec2{48, 0};
    press(rim);
    wait(0.2f);
    EXPECT_EQ(pixelAt(kOn), kGreen);
    EXPECT_EQ(pixelAt(rim), kBare);
    release();
    wait(0.6f);
    EXPECT_EQ(pixelAt(rim), kRed);
    EXPECT_EQ(takeHeard(), std::vector({Began, Ended}));
}

TEST_F(WidgetTest, ACheckBoxReportsClicksOnly) {
    auto* box = add<CheckBox>(scene());
    box->loadSelectedTexture("green.png");
    std::vector<bool> changes;
    box->setChangeCallback([&](CheckBox*, bool selected) { changes.push_back(selected); });
    tap(kOn);
    EXPECT_EQ(pixelAt(kOn), kGreen);
    // Setting the state from code is silent, and so is a press dragged off the box. Only the three
    // taps are recorded: on, on again after this reset, then off.
    box->setSelected(false);
    press(kOn);
    moveTo(kOff);
    release();
    tap(kOn);
    tap(kOn);
    EXPECT_EQ(changes, std::vector({true, true, false}));
}

TEST_F(WidgetTest, ALoadingBarFillsFromTheLeft) {
    auto* bar = add<LoadingBar>(scene());
    // The bar spans 250 to 350, so 30 percent ends at 280: 275 is filled and 285 is not.
    bar->setPercent(30);
    EXPECT_EQ(pixelAt(kOn - Vec2{25, 0}), kRed);
    EXPECT_EQ(pixelAt(kOn - Vec2{15, 0}), kBare);
    // Values above the range are held at 100.
    bar->setPercent(130);
    EXPECT_EQ(bar->getPercent(), 100);
}

}  // namespace
