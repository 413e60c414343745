#include "Classes/frame/SceneController.h"

#include <algorithm>

#include "Classes/frame/LoadingScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "framework/layers/LoadingLayerBase.h"
#include "framework/services/TQAudioUtil.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// The clock stands still unless a test moves it.
class SceneControllerTest : public EngineTest {
protected:
    SceneControllerTest() {
        setEnvironment(
            {[this] { return std::chrono::milliseconds(clockMillis); }, [] { return 1u; }});
        controller->setNextScene([this] {
            ++built;
            return Scene::create();
        });
    }

    void waitUntilClockShows(std::int64_t millis) {
        clockMillis = millis;
        wait(1);
    }

    SceneController* controller = SceneController::getInstance();
    std::int64_t clockMillis = 10'990;
    int built = 0;
};

TEST_F(SceneControllerTest, LeavesOnceTheSecondsHaveTurnedOverTwice) {
    controller->replaceLoaing(createPooled<LoadingLayerBase>());
    waitUntilClockShows(11'999);
    EXPECT_TRUE(controller->isInloading());
    EXPECT_EQ(built, 0);
    waitUntilClockShows(12'000);
    EXPECT_FALSE(controller->isInloading());
    waitUntilClockShows(20'000);
    EXPECT_EQ(built, 1);
}

TEST_F(SceneControllerTest, StopsWaitingForReportsAfterFiveSecondsButNeverCutsAFade) {
    controller->replaceLoaing(Node::create());
    waitUntilClockShows(14'999);
    EXPECT_EQ(built, 0);
    director().replaceScene(FadeTransition::create(1.5f, LoadingScene::create()));
    step();
    waitUntilClockShows(15'000);
    EXPECT_EQ(built, 0);
    wait(1);
    EXPECT_EQ(built, 1);
}

TEST_F(SceneControllerTest, AClockThatIsSetBackDoesNotProlongTheWait) {
    controller->replaceLoaing(createPooled<LoadingLayerBase>());
    waitUntilClockShows(1'000);
    waitUntilClockShows(3'000);
    EXPECT_EQ(built, 1);
}

TEST_F(SceneControllerTest, WithoutADestinationAPushedLoadingSceneIsPopped) {
    const Scene* beneath = &scene();
    controller->setNextScene({});
    controller->pushLoaing(createPooled<LoadingLayerBase>());
    wait(1);
    EXPECT_NE(&scene(), beneath);
    waitUntilClockShows(12'000);
    EXPECT_EQ(&scene(), beneath);
}

/// What a destination and a node of it have done; it outlives them.
struct Trace {
    int entries = 0;
    int ticks = 0;
};

class TracedScene : public Scene {
public:
    explicit TracedScene(Trace& trace) : trace_(trace) {}

protected:
    void onEnter() override { ++trace_.entries; }

private:
    Trace& trace_;
};

/// The destination is built while the loading screen waits, from a step after its pictures are
/// made, and as it is built it asks for a sound and sets a node of its own ticking.
class BuildingAheadTest : public SceneControllerTest {
protected:
    static constexpr const char* kSound = "built.mp3";

    BuildingAheadTest() { writeSound(kSound); }

    /// Starts a hand-over to a new destination.
    void enterLoading(bool namesPictures) {
        if (namesPictures) controller->setNextPictures([] {});
        controller->setNextScene([this] {
            ++built;
            builtInStep = steps;
            auto* scene = pooled(new TracedScene(trace));
            ticking = Node::create();
            scene->addChild(ticking);
            ticking->schedule("tick", 0, [this](float) { ++trace.ticks; });
            ticking->run(repeatForever(call([this] { ++trace.ticks; })));
            TQAudioUtil::getInstance()->playEffect(kSound);
            destination = scene;
            return FadeTransition::create(1, scene);
        });
        controller->replaceLoaing(createPooled<LoadingLayerBase>());
    }

    /// Starts a hand-over with the clock at a second's end, and steps with the clock going on
    /// until the destination's fade is under way.
    void handOver(bool namesPictures) {
        const std::int64_t start = (clockMillis / 1000 + 10) * 1000 + 990;
        clockMillis = start;
        steps = 0;
        enterLoading(namesPictures);
        while (!isFadingIntoTheDestination() && steps < 600) {
            ++steps;
            clockMillis = start + steps * 1000 / 60;
            step();
            if (std::ranges::count(sounds, kSound) > heardSounds) {
                heardSounds = std::ranges::count(sounds, kSound);
                heardInStep = steps;
            }
        }
    }

    bool isFadingIntoTheDestination() const {
        const auto* fade = dynamic_cast<FadeTransition*>(director().getRunningScene());
        return fade && fade->getIncoming() == destination;
    }

    /// Steps until the destination has been built behind the loading screen.
    void buildAhead() {
        enterLoading(true);
        for (int waited = 0; built == 0 && waited < 60; ++waited) step();
        ASSERT_EQ(built, 1);
        ASSERT_TRUE(controller->isInloading());
    }

    Trace trace;
    Weak<Scene> destination;
    /// A node of the destination that something else holds.
    Ref<Node> ticking;
    int steps = 0;
    int builtInStep = 0;
    std::ptrdiff_t heardSounds = 0;
    int heardInStep = 0;
};

TEST_F(BuildingAheadTest, TheStepThatLeavesTheLoadingScreenStartsTheFadeAsWhenItBuiltTheScene) {
    handOver(false);
    const int atOnce = steps;
    EXPECT_EQ(builtInStep, atOnce);
    EXPECT_EQ(heardInStep, atOnce);

    wait(2);
    handOver(true);
    EXPECT_EQ(steps, atOnce);
    EXPECT_EQ(built, 2);
    EXPECT_LT(builtInStep, atOnce - 10);
    EXPECT_EQ(heardInStep, atOnce) << "its sound is heard as it is handed over";
    EXPECT_EQ(trace.entries, 2);
    step();
    EXPECT_GT(trace.ticks, 0);
}

TEST_F(BuildingAheadTest, ADestinationThatReplacesOneBuiltAheadIsBuiltAsTheLoadingScreenIsLeft) {
    buildAhead();
    int replacements = 0;
    controller->setNextScene([&] {
        ++replacements;
        return Scene::create();
    });
    for (int waited = 0; waited < 10 && controller->isInloading(); ++waited) step();
    EXPECT_EQ(replacements, 0) << "the work ahead was done";
}

/// Each way that a destination built ahead may be let go of before the loading screen is left.
struct LettingGo {
    const char* name;
    void (*letGo)(SceneController&);
};

class LetGoTest : public BuildingAheadTest, public testing::WithParamInterface<LettingGo> {};

TEST_P(LetGoTest, ADestinationBuiltAheadAndLetGoIsFreedNeverEnteredAndStaysSilent) {
    buildAhead();
    GetParam().letGo(*controller);
    step();
    EXPECT_EQ(destination, nullptr);
    // Its node comes into a running scene, where it would tick had it not been stopped.
    show(ticking.get());
    waitUntilClockShows(20'000);
    EXPECT_EQ(trace.entries, 0);
    EXPECT_EQ(trace.ticks, 0);
    EXPECT_EQ(std::ranges::count(sounds, kSound), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LetGoTest,
    testing::Values(LettingGo{"AnotherDestination",
                              [](SceneController& controller) {
                                  controller.setNextScene([] { return Scene::create(); });
                              }},
                    LettingGo{"NoDestination",
                              [](SceneController& controller) { controller.setNextScene({}); }},
                    LettingGo{"AnotherHandOver",
                              [](SceneController& controller) {
                                  controller.setNextScene({});
                                  controller.replaceLoaing(createPooled<LoadingLayerBase>());
                              }},
                    LettingGo{"TheLoadingScreenGoes",
                              [](SceneController&) { director().replaceScene(Scene::create()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
