#include <cstdlib>
#include <set>

#include "engine/audio/Audio.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

struct Romp {
    unsigned seed;
    int frames;
    /// Empty for the splash.
    std::string firstScene;
};

class MonkeyTest : public testing::WithParamInterface<Romp>, public GameTest {
protected:
    MonkeyTest() : GameTest(kFrames[GetParam().seed % kFrames.size()], GetParam().seed) {}

    /// Answers an open dialog, or else takes one step towards the map or the title.
    void headForTheWayOut() {
        if (findShownNamed("public_btn_leave")) {
            play("tap @public_btn_leave");
        } else if (runningSceneClass() == "MixWaterScene") {
            // The one screen with no way back: the game must still be winnable.
            for (int bottle = 1; bottle <= 15; ++bottle)
                play(format("tap @magic_bottle%d", bottle));
            play("wait 1");
            if (findShownNamed("magic_stick")) {
                play("down @magic_stick\n rub 240 290 400 290 80\n up");
            }
        } else {
            play("back");
        }
        play("wait 4");
    }
};

TEST_P(MonkeyTest, NothingBreaksAndTheWayBackStillWorks) {
    constexpr int kFramesBetweenLooks = 250;
    const auto& [seed, frames, firstScene] = GetParam();
    if (!firstScene.empty()) play("model 2\n enter " + firstScene);
    for (int played = 0; played < frames; played += kFramesBetweenLooks) {
        play(format("monkey %d", kFramesBetweenLooks));
        screenshot();
        ASSERT_EQ(audio().countLoopingEffects(), 0) << "a tool sounds with no finger down";
    }
    const std::vector<std::string> scenes = heard("scene");
    for (const std::string& scene : std::set(scenes.begin(), scenes.end())) {
        std::printf("reached %s\n", scene.c_str());
    }

    // Long enough for the map's tour, which locks the screen.
    play("wait 12");
    for (int tries = 0; tries < 10 && runningSceneClass() != "HomeScene"; ++tries) {
        headForTheWayOut();
    }
    EXPECT_EQ(runningSceneClass(), "HomeScene");
    EXPECT_THAT(heard("quit"), testing::IsEmpty());
}

std::string nameOf(const testing::TestParamInfo<Romp>& info) {
    return "Seed" + std::to_string(info.param.seed) + info.param.firstScene;
}

INSTANTIATE_TEST_SUITE_P(Short, MonkeyTest,
                         testing::Values(Romp{1, 4000, ""}, Romp{2, 3000, "WashScene"},
                                         Romp{3, 3000, "StyleScene"}, Romp{4, 3000, "ColorScene"},
                                         Romp{5, 1000, "MixWaterScene"},
                                         Romp{6, 3000, "DecorateScene"},
                                         Romp{7, 3000, "MakeUpScene"}),
                         nameOf);

/// A million frames in all, over 20 seeds from SALON_SOAK_FIRST_SEED (101 when it is unset);
/// scripts/soak runs them.
std::vector<Romp> longRomps() {
    const char* first = std::getenv("SALON_SOAK_FIRST_SEED");
    const unsigned from = first ? static_cast<unsigned>(std::strtoul(first, nullptr, 10)) : 101;
    std::vector<Romp> romps;
    for (unsigned seed = from; seed < from + 20; ++seed) romps.push_back({seed, 50'000, ""});
    return romps;
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Soak, MonkeyTest, testing::ValuesIn(longRomps()), nameOf);

}  // namespace
