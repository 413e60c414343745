/*
 * Drives actions and timers by stepping the engine's clock, then compares the node or the pixels
 * with what is due by then. Thirty steps make half a second here, so the counts given to step and
 * wait decide what each check sees.
 */
#include "engine/actions/Actions.h"

#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using ActionsTest = EngineTest;

TEST_F(ActionsTest, ASequenceKeepsTimeAndEndsExactlyOnItsTargets) {
    Node* node = show(Node::create());
    node->setRotation(350);
    bool done = false;
    node->run(sequence(together(eased(ease::backOut, scaleTo(0.25f, 0.7f)), rotateTo(0.1f, 10)),
                       repeat(2, jumpBy(0.125f, {10, 0}, 20, 1)), call([&] { done = true; })));
    // Three steps are half of the 0.1 s turn, which goes the short way from 350 to 10 and so
    // passes 0 just then.
    step(3);
    EXPECT_NEAR(node->getRotation(), 0, 0.01);
    // The scaling of 0.25 s and two jumps of 0.125 s last 0.5 s: unfinished after 29 steps, done
    // at the 30th.
    step(26);
    EXPECT_FALSE(done);
    step();
    EXPECT_TRUE(done);
    EXPECT_EQ(node->getScale(), 0.7f);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_FALSE(node->hasActions());
}

TEST_F(ActionsTest, ActionsAndTimersWaitUntilTheirNodeRuns) {
    const Ref<Node> node = Node::create();
    int ticks = 0;
    node->run(fadeOut(0.5f));
    node->schedule("tick", 0.1f, [&](float) { ++ticks; });
    wait(1);
    EXPECT_EQ(node->getOpacity(), 255);
    node->enter();
    wait(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(ticks, 5);
}

TEST_F(ActionsTest, ACallbackMayStopOrRemoveWhatItIsPartOf) {
    const Weak<Node> stopped = show(Node::create()), removed = show(Node::create());
    int late = 0, ticks = 0;
    stopped->run(sequence(call([&] { stopped->stopAllActions(); }), call([&] { ++late; })));
    removed->run(repeatForever(sequence(removeSelf(), call([&] { ++late; }))));
    // The timer drops itself and reuses its own name while it is being called: 1 from that call
    // and 10 from the one-shot make 11.
    stopped->schedule("tick", 0, [&](float) {
        stopped->unschedule("tick");
        stopped->scheduleOnce("tick", 0, [&](float) { ticks += 10; });
        ++ticks;
    });
    step(5);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(ticks, 11);
    EXPECT_FALSE(removed);
}

TEST_F(ActionsTest, AnEndlessRoundThatTakesNoTimeLetsTheStepEnd) {
    int rounds = 0;
    show(Node::create())->run(repeatForever(call([&] { ++rounds; })));
    step();
    EXPECT_GT(rounds, 0);
}

TEST_F(ActionsTest, AFlipbookShowsItsFramesAndGivesTheOwnOneBack) {
    writePicture("own.png", 4, 4, kRed);
    writePicture("a.png", 4, 4, kGreen);
    writePicture("b.png", 4, 4, kBlue);
    show(Sprite::create("own.png"))
        ->run(animate({{SpriteFrame::load("a.png"), SpriteFrame::load("b.png")}, 0.2f, 2, true}));
    // Starting at 0.1 s puts each look in the middle of a 0.2 s frame; the four frames end at 0.8
    // s, so the look at 0.9 s finds the sprite's own red.
    wait(0.1f);
    for (const Rgba expected : {kGreen, kBlue, kGreen, kBlue, kRed}) {
        EXPECT_EQ(pixelAt({0, 0}), expected);
        wait(0.2f);
    }
}

}  // namespace
