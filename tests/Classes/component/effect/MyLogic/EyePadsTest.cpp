/*
 * Plays a tool that carries two eye pads, on a model with two eyes and a bone for the closed lids.
 * A pad is lifted from one side of the tool, stays on the first free eye that it crosses, and goes
 * back to its own side when tapped. The pads on the tool, the eyes and the lids have to agree
 * throughout, even when touches overlap or come before a pad is home.
 */
#include "Classes/component/effect/MyLogic/EyePads.h"

#include "tests/Classes/component/effect/MyLogic/LogicTest.h"

using namespace engine;

namespace {

class EyePadsTest : public LogicTest {
protected:
    static constexpr Vec2 kLeftEye{260, 480};
    static constexpr Vec2 kRightEye{380, 480};
    static constexpr Vec2 kBesideEyes{320, 300};

    EyePadsTest() {
        showModel(R"({"name": "left", "position": [-60, 0], "opacity": 0, "displays": ["red.png"]},
                     {"name": "right", "position": [60, 0], "opacity": 0, "displays": ["red.png"]},
                     {"name": "close_eye", "position": [0, 200], "displays": ["red.png"]})");
        // Two tools serve the same eyes, so the tests also show that one touch is answered once
        // and not by both. The second is the one that is used.
        addPadTool();
        pads = addPadTool();
    }

    Tool* addPadTool() {
        ToolManager* manager = ToolManager::getInstance();
        Tool* tool = addTool("LogicEyeMask_1", {.boneName = "{left,right}"});
        tool->getUseSprite()->setPicture("blue.png");
        tool->setDefaultState(manager->addDefaultEffect("DefaultEyeMask_1"));
        tool->setUsingState(manager->addUsingEffect("UsingEyeMask_1"));
        tool->setAfterState(manager->addAfterEffect("AfterEyeMask_1"));
        // The effects and the use picture have to be set before this, which puts the pads on the
        // tool.
        manager->playEffect(tool, ToolPhase::Default, false);
        return tool;
    }

    /// Holds one side of the tool, then carries what that lifts past the places and lets go.
    void carry(const std::string& pad, const std::vector<Vec2>& places) {
        // The middle counts as the right side, so the left pad is taken one point to the left of
        // it.
        press(pads->getWorldBox().centre() + Vec2{pad == kLeftPad ? -1.0f : 0.0f, 0});
        wait(0.35f);
        for (const Vec2 place : places) moveTo(place);
        // The finger lifts away from both eyes, so a pad that ends on an eye was caught in passing
        // and not by the release.
        moveTo(kBesideEyes);
        release();
        wait(0.4f);
    }
    bool isOnTool(const std::string& pad) const {
        return pads->getChildByName(pad)->getOpacity() == kOpaque;
    }

    Tool* pads;
};

TEST_F(EyePadsTest, APadStaysOnTheFirstFreeEyeAndOtherwiseReturnsToTheTool) {
    carry(kLeftPad, {kRightEye, kLeftEye});
    EXPECT_EQ(pixelAt(kRightEye), kBlue);
    EXPECT_EQ(pixelAt(kLeftEye), kBare);
    EXPECT_FALSE(isOnTool(kLeftPad));

    // The left side is empty by now, so this carry lifts nothing and the left eye stays free.
    carry(kLeftPad, {kLeftEye});
    carry(kRightPad, {kRightEye});
    EXPECT_TRUE(isOnTool(kRightPad));
    EXPECT_EQ(pads->getUseSprite()->getOpacity(), 0);
    // One pad was placed; the empty carry and the pad that came back report nothing.
    EXPECT_EQ(takeReports(), Reports{"done right"});
}

TEST_F(EyePadsTest, ATapTakesAPadBackAndTheLastOneOpensTheEyes) {
    carry(kLeftPad, {kRightEye});
    carry(kRightPad, {kLeftEye});
    tap(kRightEye);
    wait(0.4f);
    // Logged once, although two tools know this eye.
    EXPECT_EQ(countLogged("use sprite pos is"), 1);
    EXPECT_EQ(pixelAt(kRightEye), kBare);
    EXPECT_TRUE(isOnTool(kLeftPad));
    EXPECT_FALSE(isOnTool(kRightPad));
    // The lids stay closed while the other eye still has its pad.
    EXPECT_EQ(opacityOf("close_eye"), 255);
    tap(kLeftEye);
    EXPECT_EQ(opacityOf("close_eye"), 0);
}

TEST_F(EyePadsTest, HastyFingersNeitherLoseAPadNorDoubleIt) {
    const Vec2 leftSide = pads->getWorldBox().centre() - Vec2{15, 0};
    const Vec2 rightSide = pads->getWorldBox().centre() + Vec2{1, 0};
    carry(kLeftPad, {kLeftEye});

    // A second finger taps the placed pad while the other is carried.
    press(rightSide);
    moveTo(rightSide + Vec2{0, 20});
    // Finger 1 taps the placed pad while finger 0 still carries the other one. The tap has to be
    // ignored, as the last check on the left eye shows.
    press(kLeftEye, 1);
    release(1);
    release();
    // The empty side is taken while the right pad is still on its way back.
    press(leftSide);
    moveTo(leftSide + Vec2{0, 20});
    release();
    wait(0.4f);
    EXPECT_TRUE(isOnTool(kRightPad));
    EXPECT_FALSE(isOnTool(kLeftPad));
    EXPECT_EQ(pixelAt(kLeftEye), kBlue);
}

TEST_F(EyePadsTest, ClearingFreesTheEyesAndLeavingTakesTheTapNodesAway) {
    carry(kLeftPad, {kLeftEye});
    pads->getLogic()->clearResults();
    wait(0.55f);
    EXPECT_EQ(pixelAt(kLeftEye), kBare);
    EXPECT_TRUE(isOnTool(kLeftPad));

    // One tap node for each eye. They are children of the manager and not of the tool, so they
    // have to be removed along with it.
    EXPECT_EQ(ToolManager::getInstance()->getChildren().size(), 2u);
    pads->removeFromParent();
    step();
    EXPECT_THAT(ToolManager::getInstance()->getChildren(), testing::IsEmpty());
}

}  // namespace
