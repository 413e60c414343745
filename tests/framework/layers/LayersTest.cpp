/*
 * Checks the back key, the question dialog, service panels and studio layers from the player's
 * side, with taps, key presses and pixels. Callbacks append words to one string, so a single
 * comparison shows which of them ran, how often and in what order. The dialog is reached through
 * static calls that allow one open dialog at a time, so most tests turn on when that dialog counts
 * as gone.
 */
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "framework/layers/PopDialog.h"
#include "framework/services/KVRInternalLibManager.h"
#include "framework/services/TQAudioUtil.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Both pairs of dialog buttons share these two places, so a tap here hits whichever pair the
// question shows.
constexpr Vec2 kLeft{200, 400};
constexpr Vec2 kRight{440, 400};

class LayersTest : public EngineTest {
protected:
    // The layout holds all the questions and both button pairs at once, and the dialog hides what
    // the key does not call for. Of the four buttons only "public_btn_stay" has an audio node.
    LayersTest() {
        writeSound("click.mp3");
        writeFile("ui/popup.csb", R"({"children": [
          {"name": "title"}, {"name": "title1"}, {"name": "title2"},
          {"type": "button", "name": "public_btn_yes", "size": [90, 90], "position": [200, 400]},
          {"type": "button", "name": "public_btn_no", "size": [90, 90], "position": [440, 400]},
          {"type": "button", "name": "public_btn_leave", "size": [90, 90], "position": [200, 400]},
          {"type": "button", "name": "public_btn_stay", "size": [90, 90], "position": [440, 400]},
          {"type": "audio", "name": "public_btn_stay_Audio", "file": "click.mp3"}]})");
    }

    void ask(const std::string& key, const std::string& label = "") {
        // The callbacks copy the label, because they run long after this call has returned.
        PopDialog::showInNode(
            director().getRunningScene(), key, [=, this] { answers += label + "yes "; }, nullptr,
            [=, this] { answers += label + "no "; });
        wait(0.3f);
    }

    WNLayer* addScreen(const std::string& label, bool takesKey) {
        WNLayer* layer = show(createPooled<WNLayer>());
        // Returning false passes the key on to the next older layer.
        layer->setBackFunc([=, this] {
            answers += label;
            return takesKey;
        });
        return layer;
    }

    bool isShown(const char* name) { return scene().findDescendant(name)->isShown(); }

    std::string answers;
};

// The dialog is the newest but neither answers nor stops the key. The first press goes to "c",
// which declines, and "b", which takes it. With "b" removed, the second goes to "c" and "a".
TEST_F(LayersTest, TheBackKeyGoesFromTheNewestLayerToTheFirstThatTakesIt) {
    addScreen("a", true);
    WNLayer* middle = addScreen("b", true);
    addScreen("c", false);
    ask("title");
    pressBackKey();
    middle->removeFromParent();
    pressBackKey();
    EXPECT_EQ(answers, "cbca");
}

// The second request is dropped, not queued: its question does not show and its label does not
// turn up in the answers.
TEST_F(LayersTest, TheDialogShowsOneQuestionAndIgnoresASecondRequest) {
    ask("title1", "first ");
    ask("title", "second ");
    EXPECT_TRUE(isShown("title1") && isShown("public_btn_leave"));
    EXPECT_FALSE(isShown("title") || isShown("title2") || isShown("public_btn_yes"));
    tap(kLeft);
    ask("title");
    EXPECT_TRUE(isShown("title") && isShown("public_btn_no"));
    tap(kRight);
    ask("title2");
    // Closing from code runs neither callback, so "title2" leaves no answer.
    PopDialog::clearDialog();
    EXPECT_EQ(answers, "first yes no ");
    EXPECT_TRUE(scene().getChildren().empty());
}

TEST_F(LayersTest, TheDialogKeepsTouchesFromWhatIsBeneathAndTakesOneAnswer) {
    // Returning false claims no touch, so this listener only records the ones that reach it.
    scene().addTouchListener({.onBegan = [this](const Touch&) {
        answers += "beneath ";
        return false;
    }});
    ask("title");
    tap({20, 20});
    // Two fingers hold both buttons. The one lifted first gives the answer, and the other's
    // release must add nothing. The tap after that gets through because the dialog has gone.
    press(kLeft);
    press(kRight, 1);
    release(1);
    release();
    tap({20, 20});
    EXPECT_EQ(answers, "no beneath ");
}

// The new dialog opens while the old one is still inside its own callback, so the old one's
// closing must not take the new one along.
TEST_F(LayersTest, ACallbackMayClearTheDialogAndOpenAnother) {
    PopDialog::showInNode(&scene(), "title", [this] {
        PopDialog::clearDialog();
        PopDialog::showInNode(&scene(), "title1", {});
    });
    wait(0.3f);
    tap(kLeft);
    EXPECT_EQ(scene().getChildren().size(), 1u);
    EXPECT_TRUE(isShown("title1"));
}

TEST_F(LayersTest, ADialogThatWentWithItsSceneOrFadeIsNotOpen) {
    // Keeps the old scene and the dialog in it alive, so the dialog must stop counting as open
    // because its scene left, not because it was destroyed.
    const Ref<Scene> kept = &scene();
    ask("title");
    director().replaceScene(Scene::create());
    step();
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);

    director().replaceScene(FadeTransition::create(1, Scene::create()));
    step();
    // Asked for during the fade, so the dialog belongs to the transition and goes when that ends.
    // If it still counted as open, the next request would be ignored.
    ask("title");
    wait(1);
    ask("title", "after ");
    tap(kLeft);
    EXPECT_EQ(answers, "after yes ");
}

TEST_F(LayersTest, ADialogThatCouldNotBeAnsweredDoesNotOpen) {
    // The first text is no layout at all, and the second is a valid one without any buttons to
    // answer with.
    for (const char* layout : {"noise", "{}"}) {
        writeFile("ui/popup.csb", layout);
        ask("title");
        EXPECT_TRUE(scene().getChildren().empty());
    }
}

TEST_F(LayersTest, AButtonPlaysItsAudioNodeWhileSoundIsOn) {
    // The left button has no audio node and stays silent, so the one sound expected comes from the
    // right button, before audio is switched off.
    for (const Vec2 button : {kLeft, kRight}) {
        ask("title1");
        tap(button);
    }
    TQAudioUtil::getInstance()->switchAllAudio();
    ask("title1");
    tap(kRight);
    EXPECT_EQ(sounds, std::vector<std::string>{"click.mp3"});
}

// Code that waits for a clip's end must not hang when the layout is absent, so the timeline exists
// anyway and reports the end within a few frames.
TEST_F(LayersTest, WithoutItsLayoutALayerStillEndsTheTimelinesItIsAskedFor) {
    StudioLayer* layer = show(StudioLayer::createWithCSB("gone.csb"));
    layer->getActionTimeLine()->setLastFrameCallback([this] { answers += "end"; });
    layer->getActionTimeLine()->play("in");
    step(3);
    EXPECT_EQ(answers, "end");
    EXPECT_EQ(StudioLayer::findViewByName(layer->getRootNode(), "any"), nullptr);
}

TEST_F(LayersTest, AServicePanelSurvivesADoubleTapAndClosesOnATapOrTheBackKey) {
    writePicture("ui/services/rate_panel.png", 100, 100, kRed);
    addScreen("screen", true);
    KVRInternalLibManager::getInstance()->rateUs();
    // This tap comes straight after opening, like the second half of a double tap, and must not
    // close the panel.
    tap(kLeft);
    wait(0.5f);
    EXPECT_EQ(pixelAt({320, 480}), kRed);
    tap(kLeft);
    EXPECT_EQ(pixelAt({320, 480}), kBare);

    KVRInternalLibManager::getInstance()->rateUs();
    wait(0.5f);
    pressBackKey();
    EXPECT_EQ(pixelAt({320, 480}), kBare);
    // The panel kept the back key to itself, or the screen below would have added its label.
    EXPECT_EQ(answers, "");
}

class TallScreenTest : public EngineTest {
protected:
    // Two points taller than the 1136 high background pictures, so an unscaled one would leave a
    // bare line.
    TallScreenTest() : EngineTest({640, 1138}) {}
};

TEST_F(TallScreenTest, TheBackgroundLeavesNoBareLineAndCanBeSwapped) {
    writePicture("red.png", 768, 1136, kRed);
    writePicture("green.png", 768, 1136, kGreen);
    StudioLayer* layer = show(StudioLayer::createWithCSB(""));
    layer->setBackground("red.png");
    layer->setBackground("green.png");
    // Half a point in from the bottom and the top edge samples the outermost rows.
    EXPECT_EQ(pixelAt({320, 0.5f}), kGreen);
    EXPECT_EQ(pixelAt({320, 1137.5f}), kGreen);
    // The second background replaced the first instead of covering it.
    EXPECT_EQ(layer->getBgLayer()->getChildren().size(), 1u);
}

}  // namespace
