#include "Classes/component/helper/JBHelper.h"

#include <gmock/gmock.h>

#include "engine/armature/Armature.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Image.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/ImageView.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::MatchesRegex;

namespace {

constexpr float kKeep = JBHelper::kKeepSide;

class JBHelperTest : public EngineTest {
protected:
    /// A square of 100 points around (200, 200).
    ColorLayer* showSquare() {
        return show(helper.createLayerColor({{200, 200}, {100, 100}}, kRed));
    }

    Armature* showArmature() {
        writePicture("red.png", 40, 20, kRed);
        writeFile("doll.ExportJson", R"({"name": "doll",
            "bones": [{"name": "hat", "position": [10, 50], "scale": 2, "displays": ["red.png"]},
                      {"name": "bare", "position": [100, 0]}],
            "movements": {"x": {"duration": 0.2}, "y": {"duration": 0.2},
                          "SequenceEnd": {"duration": 0.2}}})");
        Armature* armature = show(Armature::load("doll.ExportJson", "doll"));
        armature->setPosition({300, 300});
        return armature;
    }

    void drag(Vec2 from, Vec2 to) {
        press(from);
        moveTo(to);
        release();
    }

    JBHelper::NodeCallback countTaps() {
        return [this](JBHelper::_EventParams touch) { taps += touch.isTouchEndedInSide(); };
    }

    JBHelper& helper = *JBHelper::getInstance();
    int taps = 0;
};

TEST_F(JBHelperTest, ReportsATouchAndSwallowsItOnlyIfAsked) {
    helper.addNodeEvent(showSquare(), countTaps(), true);
    ColorLayer* upper = showSquare();
    std::vector<TouchPhase> phases;
    const auto record = [&](JBHelper::_EventParams touch) {
        EXPECT_EQ(touch.getRef(), upper);
        EXPECT_EQ(touch.event->phase, touch.type);
        phases.push_back(touch.type);
    };
    helper.addNodeEvent(upper, record, false);

    drag({240, 240}, {400, 400});
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended));
    EXPECT_EQ(taps, 0);
    tap({160, 160});
    EXPECT_EQ(taps, 1);
    helper.addNodeEvent(showSquare(), {}, true);
    tap({160, 160});
    EXPECT_EQ(taps, 1);
}

TEST_F(JBHelperTest, HasOneLockAboveEverything) {
    ColorLayer* square = showSquare();
    square->setZ(100000);
    helper.addNodeEvent(square, countTaps(), true);
    helper.lockScreen();
    helper.lockScreen();
    tap({200, 200});
    EXPECT_EQ(taps, 0);
    helper.unlockScreen();
    tap({200, 200});
    EXPECT_EQ(taps, 1);
}

TEST_F(JBHelperTest, NodeRectIgnoresTheScaleOfTheSize) {
    ColorLayer* square = showSquare();
    square->setScale(2);
    EXPECT_EQ(helper.getNodeRect(square), (Rect{{100, 100}, {100, 100}}));
    EXPECT_TRUE(helper.isPointInNode({200, 200}, square));
    EXPECT_FALSE(helper.isPointInNode({210, 200}, square));
}

TEST_F(JBHelperTest, DelayedCallsAreCancelledByKeyOrWithTheirTarget) {
    std::string calls;
    Node* target = showSquare();
    Node* stopped = showSquare();
    helper.delayInvoked(0, [&] { calls += 'a'; });
    helper.delayInvoked(
        0.2f, [&] { calls += 'b'; }, target);
    helper.delayInvoked(
        0.1f, [&] { calls += 'c'; }, stopped);
    const std::string key = helper.delayInvoked(0.1f, [&] { calls += 'd'; });
    helper.delayInvoked(0, {});
    EXPECT_EQ(calls, "");

    stopped->stopAllActions();
    scheduler().unschedule(&helper, key);
    wait(0.3f);
    EXPECT_EQ(calls, "ab");
    EXPECT_THAT(key, MatchesRegex("[A-Z]{8}(-[A-Z]{4}){3}-[A-Z]{12}"));
    EXPECT_THAT(helper.randomUUID(true), MatchesRegex("[a-z]{8}(-[a-z]{4}){3}-[a-z]{12}"));
}

TEST_F(JBHelperTest, AssertionsNameTheOperationAndGoOn) {
    EXPECT_EQ(helper.randomI(5, 4), 5);
    EXPECT_EQ(helper.randomF(2, 1, 0), 2);
    EXPECT_FALSE(helper.getScaleSprite(nullptr, 1));
    const auto place = [](const std::string& operation) {
        return MatchesRegex("Classes/component/helper/JBHelper function:" + operation +
                            " line:[0-9]+");
    };
    const std::string reversed = "Assert failed: 最小值大于最大值错误";
    EXPECT_THAT(logLines, ElementsAre(reversed, place("randomI"), reversed, place("randomF"),
                                      place("getScaleSprite")));
}

TEST_F(JBHelperTest, SplitsAtEdges) {
    const struct {
        const char *text, *left, *right, *piece;
    } cases[] = {{"x(ab)y", "(", ")", "ab"},  {"(a)[b)", "([", ")", "b"},
                 {"ab)", "(", ")", ""},       {")(ab", "(", ")", ""},
                 {"(abc))", "(", "))", "ab"}, {"())z", "(", "))", "))z"}};
    for (const auto& [text, left, right, piece] : cases)
        EXPECT_EQ(helper.splitEdges(text, left, right), piece) << text;
}

TEST_F(JBHelperTest, CapturesLeaveTheirNodesInPlace) {
    writePicture("red.png", 100, 50, kRed);
    Sprite* sprite = Sprite::create("red.png");
    sprite->setPosition({7, 9});
    for (const bool atScaleOne : {false, true}) {
        const auto image = helper.captureScreen({sprite}, {1280, 1920}, atScaleOne)->readImage();
        EXPECT_EQ(image->getPixel(640 + 40, 960), kRed);
        EXPECT_EQ(image->getPixel(640 + 90, 960), atScaleOne ? Rgba{} : kRed);
    }

    EXPECT_EQ(helper.getScaleSprite(sprite, 0.5f)->getContentSize(), (Size{50, 25}));
    EXPECT_EQ(sprite->getScale(), 0.5f);
    EXPECT_EQ(sprite->getPosition(), (Vec2{7, 9}));
    EXPECT_EQ(sprite->getAnchor(), kAnchorCentre);
    EXPECT_FALSE(helper.getScaleSprite(sprite, 0));
}

TEST_F(JBHelperTest, ABoneEventCoversTheDisplayAsItStood) {
    Armature* armature = showArmature();
    helper.addBoneEvent(&scene(), armature, "hat", countTaps());
    helper.addBoneEvent(&scene(), armature, "bare", countTaps());
    helper.addBoneEvent(&scene(), armature, "none", countTaps());
    armature->setPosition({});

    EXPECT_EQ(scene().getChildByName("hat")->getBoundingBox(), (Rect{{270, 330}, {80, 40}}));
    EXPECT_FALSE(scene().getChildByName("bare"));
    EXPECT_EQ(countLogged("Assert failed: The Bone is nullptr"), 1);
    tap({345, 365});
    EXPECT_EQ(taps, 1);
}

TEST_F(JBHelperTest, ChangesHidesAndShowsWhatBonesDisplay) {
    Armature* armature = showArmature();
    writePicture("blue.png", 40, 20, kBlue);
    const Node* skin = armature->getDisplay("hat");
    helper.changeBoneSkin(armature, "hat", "blue.png");
    helper.changeBoneSkin(armature, "hat", "missing.png");
    EXPECT_EQ(armature->getDisplay("hat"), skin);
    helper.hideBone(armature, "hat");
    EXPECT_EQ(pixelAt({310, 350}), kBare);
    helper.showBone(armature, "hat");
    EXPECT_EQ(pixelAt({310, 350}), kBlue);

    for (Sprite* sprite : {Sprite::create("red.png"), Sprite::create("blue.png")}) {
        helper.changeBoneSkin(armature, "bare", sprite);
        EXPECT_EQ(armature->getDisplay("bare"), sprite);
    }

    Node* scaled = Node::create();
    helper.changeSkinWithScale(armature, "hat", scaled, 0.5f);
    EXPECT_EQ(armature->getDisplay("hat"), scaled);
    EXPECT_EQ(scaled->getPosition(), (Vec2{5, 25}));
    EXPECT_EQ(scaled->getScale(), 1);
}

TEST_F(JBHelperTest, PlaysAChainUpToTheMarkerItself) {
    Armature* armature = showArmature();
    helper.sequenceAniamtions(armature, "x", "SequenceEnd", "y", JBHelper::kSequenceEnd, "x");
    wait(0.1f);
    for (const char* movement : {"x", "SequenceEnd", "y", ""}) {
        EXPECT_EQ(armature->getCurrentMovement(), movement);
        wait(0.2f);
    }
    EXPECT_EQ(logLines.back(), "y = y, t = 0, size = 0");
}

TEST_F(JBHelperTest, FindsWidgetsAndChangesTheirCallbacksAndPictures) {
    writePicture("red.png", 40, 40, kRed);
    ImageView* root = show(ImageView::create());
    Node* holder = Node::create();
    ImageView* view = ImageView::create();
    root->setName("root");
    holder->setName("holder");
    view->setName("view");
    view->setPosition({200, 200});
    view->setTouchEnabled(true);
    root->addChild(holder);
    holder->addChild(view);

    helper.changeBoneSkin(root, "holder", "view", "red.png");
    EXPECT_EQ(pixelAt({200, 200}), kRed);
    EXPECT_EQ(helper.findViewByName(root, "root"), root);
    EXPECT_FALSE(helper.findViewByName(root, "holder"));

    helper.findViewByName(root, "view",
                          [&](Widget*, TouchPhase phase) { taps += phase == TouchPhase::Ended; });
    helper.findViewByName(root, "view");
    tap({200, 200});
    helper.addWidgetEvent(root, "view", {});
    tap({200, 200});
    EXPECT_EQ(taps, 1);
}

TEST_F(JBHelperTest, EditsMarginsAndMovesWidgetsWithThem) {
    ImageView* widget = show(ImageView::create());
    helper.widgetMarginTo(widget, 1, 2, 3, 4);
    EXPECT_FALSE(widget->getMargin());

    widget->setMargin({1, 2, 3, 4});
    helper.widgetMarginTo(widget, 10, kKeep, kKeep, 5);
    helper.widgetMarginBy(widget, kKeep, 4, 0, 0);
    EXPECT_EQ(widget->getMargin(), (Margin{10, 6, 3, 5}));

    ActionPtr done = helper.widgetMoveBy(widget, 0, {10, -5});
    EXPECT_EQ(widget->getMargin(), (Margin{20, 11, -7, 0}));
    widget->run(std::move(done));
    step(2);
    EXPECT_EQ(widget->getPosition(), (Vec2{10, -5}));

    widget->run(helper.widgetMoveBy(widget, 0.5f, {10, 0}));
    wait(0.3f);
    EXPECT_EQ(widget->getMargin()->left, 20);
    wait(0.3f);
    EXPECT_EQ(widget->getMargin(), (Margin{30, 11, -17, 0}));
    EXPECT_TRUE(isNear(widget->getPosition(), {20, -5}));
}

TEST_F(JBHelperTest, DebugAidsWorkOnlyWhenSwitchedOn) {
    Node* node = showSquare();
    node->setName("square");
    const auto addAids = [&] {
        helper.debugRect({{10, 20}, {100, 50}});
        helper.debugEnter({500, 500}, &scene(), [&] { ++taps; });
        helper.debugPosition(node, {100, 100});
        helper.debugScale(node, 0.1f);
    };
    addAids();
    EXPECT_EQ(scene().getChildren().size(), 1u);
    EXPECT_TRUE(node->getChildren().empty() && node->getTouchListeners().empty());

    helper.setDebugModel(true);
    addAids();
    drag({50, 50}, {55, 55});
    drag({540, 540}, {600, 900});
    tap({235, 200});
    tap({235, 200});
    tap({165, 200});
    drag({200, 240}, {203, 236});
    EXPECT_EQ(taps, 1);
    EXPECT_THAT(logLines,
                ElementsAre("Rect(15.0, 25.0, 100.0, 50.0);", "scaleX:1.100000, scaleY:1.100000",
                            "scaleX:1.200000, scaleY:1.200000", "scaleX:1.100000, scaleY:1.100000",
                            "square: Vec2(103.00f, 96.00f)"));
}

}  // namespace
