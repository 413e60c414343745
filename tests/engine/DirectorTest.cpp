/*
 * Checks the order in which scenes enter, exit and are destroyed, and which of their layers hear
 * touches, keys and events. Witness layers append each callback to one shared story, and told()
 * returns the story and empties it, so every check covers only what happened since the last call.
 * Scene changes show in the story after a step, which is why fadeTo takes one itself.
 */
#include "engine/scene/Director.h"

#include <gmock/gmock.h>

#include "engine/events/EventBus.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Story = std::vector<std::string>;

/// Writes down all that happens to it, and claims every touch.
class Witness : public ColorLayer {
public:
    Witness(std::string name, Story& story, bool swallows) : ColorLayer(kRed), story_(story) {
        setName(std::move(name));
        addTouchListener({swallows, [this](const Touch&) { return tell("down"); },
                          [this](const Touch& t) { tell(format("moved %.f", t.delta().x)); },
                          [this](const Touch&) { tell("up"); },
                          [this](const Touch&) { tell("cancelled"); }});
    }
    // Still writes to the story during destruction, so the story must outlive every witness,
    // including those that go down with the engine.
    ~Witness() override { tell("gone"); }

private:
    void onEnter() override { tell("enters"); }
    void onEnterFinished() override { tell("is in"); }
    void onExit() override { tell("exits"); }
    // Returns true so that the touch-down handler can pass the result on as its claim to the
    // touch.
    bool tell(const std::string& what) {
        story_.push_back(getName() + " " + what);
        return true;
    }

    Story& story_;
};

/// First among the bases, so that the story outlives the witnesses.
struct HasStory {
    Story story;
};

class DirectorTest : protected HasStory, public EngineTest {
protected:
    Witness* witness(const char* name, bool swallows = false) {
        return pooled(new Witness(name, story, swallows));
    }
    void fadeTo(const char* name) {
        director().replaceScene(FadeTransition::create(1, Scene::holding(witness(name))));
        step();
    }
    Story told() { return std::exchange(story, {}); }
};

TEST_F(DirectorTest, AFadeEntersFirstExitsLastAndTakesNoInput) {
    int backKeys = 0;
    const Subscription back = events().subscribe(kBackKeyEvent, [&](auto&) { ++backKeys; });
    show(witness("old"));
    press({10, 10});
    told();
    fadeTo("new");
    // The finger was still down on the old scene. Its touch is cancelled as the fade begins, and
    // so the release below reaches nobody.
    EXPECT_THAT(told(), ElementsAre("old cancelled", "new enters"));

    release();
    pressBackKey();
    tap({10, 10});
    step(11);
    // A quarter of the one-second fade is over. The old scene darkens to black during the first
    // half, so its red stands at half strength here; the remaining 45 steps end the fade.
    EXPECT_TRUE(isNear(pixelAt({5, 5}), {128, 0, 0, 255}));
    step(44);
    EXPECT_THAT(told(), ElementsAre());
    step();
    EXPECT_THAT(told(), ElementsAre("old exits", "old gone", "new is in"));
    pressBackKey();
    EXPECT_EQ(backKeys, 1);
}

TEST_F(DirectorTest, AFadeMayBeCutShortOnEitherSideOfItsMiddle) {
    show(witness("a"));
    fadeTo("b");
    wait(0.2f);
    told();
    fadeTo("c");
    // At 0.2 s the old scene "a" is still the one in view. So "b" is dropped without ever having
    // been in, and "a" goes on as the scene to fade from.
    EXPECT_THAT(told(), ElementsAre("b exits", "b gone", "c enters"));
    wait(0.7f);
    fadeTo("d");
    // Past the middle "c" is in view instead. Now "a" can go, and "c" becomes the outgoing scene
    // although its own fade never finished.
    EXPECT_THAT(told(), ElementsAre("a exits", "a gone", "d enters"));
    wait(1);
    EXPECT_THAT(told(), ElementsAre("c exits", "c gone", "d is in"));
}

TEST_F(DirectorTest, AnIncomingSceneLetsGoAtOnceOfThePicturesThatItReplacedWhileDressing) {
    for (const char* name : {"old.png", "worn.png", "replaced.png"}) writePicture(name, 1, 1, kRed);
    show(Sprite::create("old.png"));
    Sprite* dressed = Sprite::create("replaced.png");
    dressed->setPicture("worn.png");
    director().replaceScene(FadeTransition::create(1, Scene::holding(dressed)));
    step();
    // The pictures left are old.png, still on screen in the outgoing scene, and worn.png. The one
    // that was replaced is gone after the first step, not only once the fade ends.
    EXPECT_EQ(textures().getCount(), 2u);
}

TEST_F(DirectorTest, APushedSceneGivesWayToTheOneBeneathAndTheLastPopEndsTheGame) {
    show(witness("under"));
    told();
    director().pushScene(Scene::holding(witness("over")));
    step();
    director().popScene();
    step();
    // The popped scene is destroyed last, after the one beneath is back in.
    EXPECT_THAT(told(), ElementsAre("under exits", "over enters", "over is in", "over exits",
                                    "under enters", "under is in", "over gone"));
    EXPECT_FALSE(director().hasEnded());
    director().popScene();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(DirectorTest, TouchesGoFromTheTopDownUntilOneIsSwallowed) {
    show(witness("bottom"), -1);
    show(witness("middle", true));
    Witness* top = show(witness("top"), 1);
    told();
    press({0, 0});
    // Moves of one finger within a step are merged: three of them arrive as a single move of 15,
    // measured from the press at 0.
    for (const float x : {5, 10, 15}) director().getInput().addTouch(TouchPhase::Moved, 0, {x, 0});
    step();
    EXPECT_THAT(told(), ElementsAre("top down", "middle down", "top moved 15", "middle moved 15"));

    top->removeFromParent();
    step();
    told();
    press({0, 0}, 1);
    release(0);
    // Finger 0 was released just before, but finger 1 is still down. Stopping cancels its touch at
    // once, without a step.
    director().stopAnimation();
    EXPECT_THAT(told(), ElementsAre("middle down", "middle up", "middle cancelled"));
}

TEST_F(DirectorTest, AnEventHandlerMayDropItselfAndThoseAfterIt) {
    Subscription first, second;
    first = events().subscribe("ping", [&](const CustomEvent& event) {
        // This destroys the subscription of the handler that is now running. The handler still
        // uses its captures afterwards, so the bus has to keep it alive until it returns.
        first = {};
        // The second handler is due in this same round of the post, and must be skipped although
        // it was subscribed when the round began.
        second = {};
        story.push_back(event.name);
    });
    second = events().subscribe("ping", [&](auto&) { story.push_back("too late"); });
    events().post("ping");
    events().post("ping");
    EXPECT_THAT(story, ElementsAre("ping"));
}

}  // namespace
