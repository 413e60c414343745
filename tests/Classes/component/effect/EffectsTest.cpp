/*
 * Plays the tool effects by name on a real tool and checks what a player would notice: which
 * sprites show, how long the tool stays locked, where its sprites end up and which sounds play. A
 * test opens a station with a list of effect names, carries or taps the tool, and then steps time
 * until the lock is off. The animation request for hair tools travels through the GameData
 * singleton, so it is set after the tool has been carried and before the finger lifts. The last
 * fixture repeats this on a taller screen, where heights have to be shifted.
 */
#include <gmock/gmock.h>

#include "Classes/frame/GameData.h"
#include "tests/support/ToolTest.h"

using namespace engine;
using testing::Contains;

namespace {

class EffectsTest : public ToolTest {
protected:
    using ToolTest::ToolTest;
    static constexpr Vec2 kOnModel{300, 600};

    // Takes five names parted by commas. The first is for the tool in its place, the third for its
    // use, the fourth for its return and the fifth for a click; "none" leaves a slot without an
    // effect.
    void openWith(const std::string& effects) { open({{.effects = effects, .select = "use.png"}}); }
    void carryToModel() {
        press(kOnTool);
        glideTo(kOnModel, 10);
        // Gives the fades and turns of the using effect time to end, so that look() sees settled
        // sprites.
        wait(0.6f);
    }
    /// Counting the step of the touch that locked it.
    float secondsLocked() {
        // A lock of 0.3 s holds for 17 more steps after the touch, and (1 + 17) / 60 is 0.3. A
        // tool that is not locked leaves the count at 1 and gives 0; a lock that does not end
        // gives 10 at the cap of 600 steps.
        int steps = 1;
        for (; tool().isActionLock() && steps < 600; ++steps) step();
        return steps > 1 ? steps / 60.0f : 0;
    }
    /// The sprites that can be seen: N for normal, S for select, U for use.
    std::string look() const {
        // A sprite in the middle of a fade counts as unseen, because full opacity is required.
        const auto seen = [](const Sprite* sprite, const char* letter) {
            return std::string(sprite->isVisible() && sprite->getOpacity() == 255 ? letter : "");
        };
        return seen(tool().getNormalSprite(), "N") + seen(tool().getSelectSprite(), "S") +
               seen(tool().getUseSprite(), "U");
    }
    static GameData& game() { return *GameData::getInstance(); }
};

TEST_F(EffectsTest, ToolsLeaveAndComeHomeInTheirTime) {
    struct Case {
        const char *placing, *taking, *returning;
        // Both are results of look(): with the tool held over the model, and after it has come
        // home.
        const char *inUse, *home;
        float lock;
    };
    for (const Case& c : std::vector<Case>{
             {"DefaultShadow_8", "UsingShadow_8_e", "AfterShadow_8", "U", "NSU", 0.3f},
             {"DefaultShadow_4_2_e", "UsingShadow_8_ext", "AfterShadow_8_e", "NU", "NS", 0.3f},
             {"DefaultShadow_8", "UsingShadow_3_d", "After_6_1", "U", "NSU", 0.5f},
             {"DefaultShadow_4_3", "UsingShadow_7_ext", "After_6_1ext", "U", "NU", 0.5f},
             {"DefaultShadow_4_2", "UsingShadow_8_ex", "After_6_2", "S", "NSU", 0.5f},
             {"DefaultShadow_4_2", "UsingShadow_6_ext", "MyAfterShadow_4", "U", "NS", 0.5f},
             {"DefaultShadow_4_3", "UsingShadow_Stone", "AfterShadow_delay", "NU", "NU", 0},
             {"DefaultShadow_8", "UsingShadow_5_Lashes", "AfterShadow_delay", "NU", "NU", 0},
             {"DefaultBottleLogic_2", "UsingBottleLogic_1", "AfterBottleLogic_1", "SU", "NS", 0.5f},
             // No animation is asked for.
             {"DefaultShadow_8", "UsingShadow_8_e", "AfterShadow_2_tool", "U", "NSU", 0.3f},
             {"DefaultShadow_8", "UsingShadow_8_e", "AfterShadow_1_tool", "U", "NS", 0.3f},
             {"DefaultShadow_8", "UsingShadow_8_e", "AfterShadow_1_e", "U", "NS", 0.3f},
             {"DefaultShadow_8", "UsingShadow_8_e", "AfterShadow_1_ext", "U", "NS", 0.8f},
             {"DefaultShadow_8", "UsingShadow_8_e", "AfterShadow_1_ex", "U", "NS", 1.05f}}) {
        SCOPED_TRACE(std::string(c.taking) + " " + c.returning);
        openWith(format("%s,none,%s,%s,none", c.placing, c.taking, c.returning));
        carryToModel();
        EXPECT_EQ(look(), c.inUse);
        EXPECT_TRUE(isNear(placeOf(tool()), kOnModel));
        release();
        // The tolerance is just over one step of 1/60 s, so a lock may be off by one step but not
        // by two.
        EXPECT_NEAR(secondsLocked(), c.lock, 0.02f);
        // The lock may end before the last fade does, so the resting look is read half a second
        // later.
        wait(0.5f);
        EXPECT_EQ(look(), c.home);
        EXPECT_TRUE(isAtRest(tool()));
        // A using effect may turn or scale the use sprite; the return has to undo both, or the
        // next use would start askew.
        EXPECT_EQ(tool().getUseSprite()->getRotation(), 0);
        EXPECT_EQ(tool().getUseSprite()->getScale(), 1);
    }
    // A name in the table that matches no registered effect shows up in this log, even where the
    // looks happen to agree.
    EXPECT_EQ(countLogged("no class"), 0);
}

// A click effect works on the tool in its place. A lock of 0 means that the tool can be touched
// again at once.
TEST_F(EffectsTest, ClicksLockForTheirLengthAndLeaveTheSpritesInPlace) {
    for (const auto& [effect, lock, after] :
         std::vector<std::tuple<const char*, float, const char*>>{{"ClickShadow", 0, "SU"},
                                                                  {"Click_Switch_1", 0, "S"},
                                                                  {"ClickShadow_1_1", 0.5f, "NSU"},
                                                                  {"ClickShadow_4", 0.5f, "NSU"},
                                                                  {"ClickShadow_8", 0.5f, "NS"},
                                                                  {"MyClick_Fish", 0.3f, "N"},
                                                                  {"ClickBottleLogic_1", 1, "N"},
                                                                  {"ClickEyeMask", 0, "N"}}) {
        SCOPED_TRACE(effect);
        openWith(format("none,none,none,none,%s", effect));
        tap(kOnTool);
        EXPECT_NEAR(secondsLocked(), lock, 0.02f);
        EXPECT_EQ(look(), after);
        // Whatever a click moves has to be back by the time the lock ends, since there is no
        // further wait here.
        for (const auto& sprite : tool().getChildren())
            EXPECT_TRUE(isNear(sprite->getWorldBox().centre(), kOnTool));
    }
}

TEST_F(EffectsTest, TheIdleHopEndsWithTheFirstUse) {
    openWith("DefaultShadow_8_action,none,UsingShadow_8_e,AfterShadow_8,none");
    // Long enough for the idle tool to be caught in mid-hop, more than 20 points above its place.
    wait(7.1f);
    EXPECT_GT(placeOf(tool()).y, kOnTool.y + 20);
    carryToModel();
    release();
    // The return takes 0.3 s with these effects, so an action that still runs after 0.4 s could
    // only be the hop starting again.
    wait(0.4f);
    EXPECT_FALSE(tool().getUseSprite()->hasActions());
}

TEST_F(EffectsTest, ABottleWaitsForItsCapToLand) {
    openWith("DefaultBottleLogic_1,none,UsingBottleLogic_1,AfterBottleLogic_1,none");
    press(kOnTool);
    // There is no rest over the model here. The same using and returning effects lock for 0.5 s in
    // the table above, where the finger stays for 0.6 s first; lifting at once makes it a full
    // second.
    moveTo(kOnModel);
    release();
    EXPECT_NEAR(secondsLocked(), 1, 0.02f);
    EXPECT_TRUE(isNear(tool().getSelectSprite()->getWorldBox().centre(), kOnTool));
}

TEST_F(EffectsTest, TheFingerLiftsThePadOnItsSideAndToolsTakeTheDesignsInTurn) {
    writePicture("spa/eye_mask1_s1.png", 10, 10, kBlue);
    writePicture("spa/eye_mask1_s2.png", 10, 10, kBlue);
    const Row pads{.effects = "DefaultEyeMask,none,UsingEyeMask,AfterEyeMask,ClickEyeMask"};
    open(std::vector(5, pads));
    // Four designs go round: tools 1 and 5 take the first, whose two pictures were written above,
    // and tools 2, 3 and 4 each lack two, which makes six.
    EXPECT_EQ(missingFiles.size(), 6u);
    const Tool& fifth = tool(1, 5);
    // The fifth tool's middle is at 568.
    for (const auto& [x, side] : {std::pair{567.0f, 1}, {568.0f, 2}}) {
        // The middle itself belongs to the right side: 567 lifts pad 1 and 568 lifts pad 2. The
        // second round begins without a wait, so the first pad has to show on the tool again as
        // soon as it is let go.
        press({x, 166});
        moveTo({x, 300});
        // The lifted pad vanishes from the tool while the other, whose tag is 3 - side, stays in
        // full view.
        EXPECT_EQ(fifth.getChildByTag(side)->getOpacity(), 0);
        EXPECT_EQ(fifth.getChildByTag(3 - side)->getOpacity(), 255);
        release();
    }
    tap({568, 166});
    EXPECT_TRUE(fifth.isActionLock());
    wait(0.5f);
    EXPECT_TRUE(isAtRest(fifth));
}

/// The model stands 89 points higher above the strip than on a screen of the design height.
class TallEffectsTest : public EffectsTest {
protected:
    // The design height is 960, and half of the surplus is (1138 - 960) / 2 = 89.
    TallEffectsTest() : EffectsTest({640, 1138}) {}
};

TEST_F(TallEffectsTest, HairToolsPlayTheAnimationAskedForAtTheModel) {
    writePicture("working.png", 80, 100, kBlue);
    struct Case {
        const char *effect, *sound;
        /// Where the use sprite is, in the tool's space, that long after the finger has lifted.
        float seconds;
        // Measured while the animation is running. For AfterShadow_1_tool it is the requested
        // (-50, 700) raised by the 89 points, thus (-50, 789); AfterShadow_2_tool is by then 400
        // lower, at 389.
        Vec2 place;
        // The whole lock counted from the lift, so the time already waited is added to what
        // secondsLocked() still finds.
        float lock;
        // Whether the animation flag is still set afterwards. AfterShadow_1_e leaves it on, and
        // the other four clear it.
        bool leavesRequest;
    };
    // The finger lifts at (20, 484) of the tool's space.
    for (const Case& c : std::vector<Case>{
             {"AfterShadow_2_tool", "sound/hairdye/dye_use.mp3", 0.9f, {-50, 389}, 1.25f},
             {"AfterShadow_1_tool", "hairstyle/jiaban_use.mp3", 0.3f, {-50, 789}, 1.25f},
             {"AfterShadow_1_ext", "sound/hairstyle/spray_use.mp3", 0.4f, {20, 484}, 0.8f},
             {"AfterShadow_1_e", "sound/hairstyle/spray_pick.mp3", 0.7f, {-335, 804}, 1.3f, true},
             {"AfterShadow_1_ex", "hairstyle/scissors_use.mp3", 0.7f, {-120, 389}, 1.05f}}) {
        SCOPED_TRACE(c.effect);
        writeSound(c.sound);
        openWith(format("DefaultShadow_8,none,UsingShadow_8_e,%s,none", c.effect));
        const Sprite& use = *tool().getUseSprite();
        // Kept to compare by address, since an animation may show the requested picture on this
        // sprite for a while.
        const Texture* ownPicture = use.getTexture();
        carryToModel();
        // The request is renewed in each round, because most rows clear the flag.
        game().setAnimationFlag(true);
        game().setAnimationPath("working.png");
        game().setToolPos({-50, 700});
        game().setMapInnerPos({40, 300});
        release();
        wait(c.seconds);
        EXPECT_TRUE(isNear(use.getPosition(), c.place));
        EXPECT_NEAR(c.seconds + secondsLocked(), c.lock, 0.02f);
        EXPECT_THAT(sounds, Contains(c.sound));
        EXPECT_EQ(game().getAnimationFlag(), c.leavesRequest);
        // The borrowed picture and any mirroring have to be gone once the tool is home.
        EXPECT_EQ(use.getTexture(), ownPicture);
        EXPECT_EQ(use.getScaleX(), 1);
        EXPECT_TRUE(isAtRest(tool()));
    }
}

}  // namespace
