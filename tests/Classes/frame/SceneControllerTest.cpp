#include "Classes/frame/SceneController.h"

#include "Classes/frame/LoadingScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "framework/layers/LoadingLayerBase.h"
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

}  // namespace
