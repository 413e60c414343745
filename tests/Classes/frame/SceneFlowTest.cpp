/*
 * Plays scripts of taps, waits and back keys through the whole game and checks which scenes follow
 * one another, and when. play() runs a script, and the events it causes gather in happened, from
 * which heard() lists those of one kind. The tests cover the start, the quit dialog, doubled and
 * competing entries, and a spell in the background. One test builds the destinations directly,
 * without entering them, and the last goes from the title to the map and back.
 */
#include <algorithm>

#include "Classes/frame/GameData.h"
#include "Classes/frame/SceneEnterController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Environment.h"
#include "engine/files/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "framework/layers/PopDialog.h"
#include "framework/services/TQAudioUtil.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SceneFlowTest : public GameTest {};

TEST_F(SceneFlowTest, TheSplashGivesWayToTheTitleThroughTheLoadingScreen) {
    EXPECT_THAT(files().getSearchPaths(),
                ElementsAre("ui", "content", "studio", "sound", "particle"));
    EXPECT_EQ(GameData::getInstance()->getStyleDataMap().size(), 5u);
    play("until HomeScene");
    // The indices below count scenes, so events of other kinds have to go first: 0 is the splash,
    // 1 the loading screen, 2 the title.
    std::erase_if(happened, [](const Event& event) { return event.kind != "scene"; });
    ASSERT_THAT(heard("scene"), ElementsAre("DefaultScene", "LoadingScene", "HomeScene"));
    EXPECT_NEAR(happened[1].seconds, 4, 0.1);
    EXPECT_GE(happened[2].seconds, 5.2);
    EXPECT_LE(happened[2].seconds, 6.35);
}

TEST_F(SceneFlowTest, TheBackKeyAsksOnceThenNoStaysAndYesQuits) {
    // Back is pressed twice but No is tapped once. No dialog is left afterwards, so the second
    // press did not open another.
    play("until HomeScene\n back\n back\n wait 1\n tap @public_btn_no");
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
    EXPECT_THAT(heard("quit"), IsEmpty());
    play("back\n wait 1\n tap @public_btn_yes\n wait 0.1");
    EXPECT_EQ(heard("quit").size(), 1u);
}

TEST_F(SceneFlowTest, ADoubleTapOnPlayEntersTheChooserOnceAndClosesALateDialog) {
    play("until HomeScene");
    // Drops the events of the start, so that the lists and times below begin with the tap on play.
    happened.clear();
    // The second tap comes late enough that an entry of its own would start the hand-over again.
    play("tap @play_0\n wait 0.2\n tap @play_0\n back\n until ChooseScene\n wait 6");
    const auto firstOf = [this](const std::string& kind) {
        // An event of this kind must have happened, since the search result is read at once.
        return std::ranges::find(happened, kind, &Event::kind)->seconds;
    };
    EXPECT_NEAR(firstOf("scene") - firstOf("sound"), 1.3, 0.05)
        << "the button's wait and one fade into the loading screen";
    EXPECT_THAT(heard("scene"), ElementsAre("LoadingScene", "ChooseScene"));
    EXPECT_THAT(heard("music"), IsEmpty()) << "the title's music goes on";
    play("back\n wait 1\n tap @public_btn_leave\n until HomeScene");
}

TEST_F(SceneFlowTest, ASecondEntryAtAnyMomentOfTheFirstWins) {
    play("until HomeScene");
    // The second entry comes at moments spread over the first hand-over, from its very start to
    // 2.6 seconds in. The dialog at the end of each round shows that the title still answers.
    for (const char* seconds : {"0", "0.2", "0.7", "1.1", "1.6", "2.1", "2.6"}) {
        SCOPED_TRACE(seconds);
        SceneEnterController::getInstance()->enterChooseScene();
        play(std::string("wait ") + seconds);
        play("enter HomeScene\n wait 6");
        ASSERT_EQ(runningSceneClass(), "HomeScene");
        play("back\n wait 1\n tap @public_btn_no");
    }
}

TEST_F(SceneFlowTest, TheBackgroundPausesTheMusicAndEndsTheEffectsButNotAHandOver) {
    play("until HomeScene\n tap @play_0\n wait 0.6");
    // This effect loops, so it would still be counted after the return if going to the background
    // had not ended it.
    TQAudioUtil::getInstance()->playEffect("sound/ui/button_common.mp3", true);
    play("background\n wait 10");
    EXPECT_TRUE(audio().isMusicPaused());
    play("foreground");
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_EQ(audio().countLoopingEffects(), 0);
    play("until ChooseScene");
}

TEST_F(SceneFlowTest, NoDestinationReadsTheClockOrDrawsASeedAsItIsBuilt) {
    // It may be built a while before it comes in, behind the loading screen: what it draws from
    // the clock must be drawn as it comes in, for it to be the same either way.
    play("until HomeScene\n model 2");
    // The clock and the seed raise the same counter, so a single comparison with 0 covers both.
    int readings = 0;
    setEnvironment({[&] { return std::chrono::microseconds(++readings); },
                    [&] { return static_cast<std::uint32_t>(++readings); }});
    for (const Destination destination :
         {Destination::Home, Destination::Choose, Destination::Map, Destination::Wash,
          Destination::Style, Destination::Dye, Destination::MixWater, Destination::Decorate,
          Destination::MakeUp}) {
        SCOPED_TRACE(static_cast<int>(destination));
        // Clears whatever was read between two destinations, such as while the last one was
        // released, so that only makeScene() is measured.
        readings = 0;
        {
            const TextureCache::Batch pictures;
            ASSERT_NE(SceneEnterController::makeScene(destination), nullptr);
        }
        EXPECT_EQ(readings, 0);
        // It goes as a scene that was never entered goes, at the end of the step.
        drainReleasePool();
        textures().dropUnused();
    }
}

class RoundTripTest : public GameOnFrameTest {};

TEST_P(RoundTripTest, FromTheTitleOverTheChooserToTheMapAndBack) {
    play(R"(until HomeScene
            tap @more_games
            wait 0.5
            tap @play_0  # only closes the panel
            wait 2)");
    ASSERT_EQ(runningSceneClass(), "HomeScene");
    // The first tap on the model previews her and the second takes her, which leads on to the map.
    play(R"(tap @play_0
            until ChooseScene
            tap 470 600
            tap 470 600
            until MapScene
            wait 8.1)");
    EXPECT_EQ(GameData::getInstance()->getModelId(), 2);
    play(R"(tap @public_btn_home
            wait 1
            tap @public_btn_leave
            until HomeScene)");
    // Going home drops the chosen model again.
    EXPECT_EQ(GameData::getInstance()->getModelId(), 0);
}

ON_EVERY_FRAME(RoundTripTest);

}  // namespace
