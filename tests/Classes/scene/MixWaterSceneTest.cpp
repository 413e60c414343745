/*
 * Plays the mixing game: tap the pictured bottle of each shelf, stir with the stick until the bar
 * is full, then hand over to the next scene. SetUp enters the scene, fetches the targets and
 * clears the record, so a test hears only its own actions. The stirring test needs all targets
 * found first. The last test calls the particle hand-over directly through a subclass and steps
 * through its timing.
 */
#include "Classes/scene/MixWaterScene.h"

#include "framework/services/TQVisibleRect.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* kRight = "sound/mix/click_right.mp3";
constexpr const char* kWrong = "sound/mix/click_wrong.mp3";
constexpr const char* kBlend = "sound/mix/blend.mp3";

class MixWaterSceneTest : public GameOnFrameTest {
protected:
    void SetUp() override {
        play("enter MixWaterScene\n wait 0.5");
        game = findShown<MixWaterScene>();
        targets = game->getTargets();
        happened.clear();
    }

    void tapBottle(int number) { play(format("tap @magic_bottle%d", number)); }
    void findAllTargets() {
        // Goes through the shelves out of order, so finding the targets cannot depend on their
        // sequence.
        for (int shelf : {2, 0, 1}) tapBottle(targets[shelf]);
        play("wait 0.6");
    }
    /// Moves the finger that holds the stick to and fro round a point, one move a frame.
    void stir(Vec2 place, int moves) {
        for (int i = 0; i < moves; ++i) {
            // The x alternates between 10 to the right of the place and the place itself. The
            // counter is a member, so a later call carries on the alternation and two moves in a
            // row round one place never land on the same point.
            play(format("move %f %f", place.x + static_cast<float>(++stirs % 2 * 10), place.y));
        }
    }
    float heightOf(const char* name) { return game->findDescendant(name)->getPosition().y; }
    float progress() { return game->findDescendant<LoadingBar>("progress_sroll")->getPercent(); }

    MixWaterScene* game = nullptr;
    std::vector<int> targets;
    int stirs = 0;
};

TEST_P(MixWaterSceneTest, OnlyAPicturedBottlePoursAndOthersGetAHint) {
    ASSERT_EQ(targets.size(), 3u);
    // Bottles are numbered from 1, five to a shelf: bottle 7 gives (7 - 1) / 5 = 1, the second
    // shelf.
    for (int shelf = 0; shelf < 3; ++shelf) EXPECT_EQ((targets[shelf] - 1) / 5, shelf);

    const Rect aboveBowl{90, 340, 460, 140};
    const Screenshot before = screenshot();
    tapBottle(targets[0]);
    play("wait 0.5");
    EXPECT_GT(screenshot().changedShare(before, aboveBowl), 0.05);
    const Node* pouring = game->findDescendant(format("magic_bottle%d", targets[0]));
    // Either way of vanishing will do, hidden or fully transparent.
    EXPECT_FALSE(pouring->isShown() && pouring->getOpacity() > 0) << "also still on its shelf";

    const float second = heightOf("default_2");
    const float third = heightOf("default_3");
    // Picks the next bottle on the first shelf, wrapping round: target 3 gives 4 and target 5
    // gives 1. It differs from that shelf's target and cannot be another shelf's.
    const int wrong = targets[0] % 5 + 1;
    tapBottle(wrong);
    // The repeat must not add a second hop to the first, which would lift default_2 by about 30
    // instead of 15. Both taps still make the wrong sound.
    tapBottle(wrong);
    play("wait 0.1");
    EXPECT_NEAR(heightOf("default_2"), second + 15, 5.1f) << "one hop, not two at once";
    EXPECT_EQ(heightOf("default_3"), third);
    play("wait 0.3");
    EXPECT_GT(heightOf("default_3"), third);

    // A bottle that has been poured stays silent when tapped again, and the back key leaves no
    // trace in the scene record.
    tapBottle(targets[0]);
    play("back\n wait 3");
    EXPECT_THAT(heard("sound"), ElementsAre(kRight, kWrong, kWrong));
    EXPECT_THAT(heard("scene"), IsEmpty());
}

TEST_P(MixWaterSceneTest, StirringInTheBowlFillsTheBarAndHandsOverOnce) {
    findAllTargets();
    const Vec2 home = Vec2(480, 200) - TQVisibleRect::getDesignOffset();
    play("down @magic_stick");
    stir(home, 10);
    // Ten moves fill 30, so one move is worth three.
    EXPECT_EQ(progress(), 30);

    play("move 320 700");
    // Read after the move out of the bowl, because that move itself may still count. The 40 moves
    // that follow outside must add nothing.
    const float outside = progress();
    stir({320, 700}, 40);
    play("up\n wait 3");
    EXPECT_EQ(progress(), outside);
    EXPECT_THAT(heard("scene"), IsEmpty());

    play("down @magic_stick\n rub 240 290 400 290 30");
    EXPECT_EQ(progress(), 100);
    EXPECT_THAT(heard("sound"), testing::Contains(kBlend).Times(2)) << "once for each drag";

    happened.clear();
    // Taps the stick once more after the full bar is let go. The single right sound shows that
    // this tap starts no second hand-over.
    play("up\n tap @magic_stick\n until LoadingScene");
    EXPECT_THAT(heard("sound"), ElementsAre(kRight));
}

ON_EVERY_FRAME(MixWaterSceneTest);

// The using declarations turn inherited protected members public, so the test can plant its own
// nodes and call the steps itself.
class AnimatedMix : public MixWaterScene {
public:
    using MixWaterScene::landingParticle_;
    using MixWaterScene::particleSpreadIn;
    using MixWaterScene::spreadParticle_;
    using MixWaterScene::toolIsUsing;
    using MixWaterScene::travelNode_;
};

using AnimatedMixTest = GameTest;

TEST_F(AnimatedMixTest, TheParticleHandOverWaitsForItsNodesThenLandsAndLeaves) {
    auto* game = createPooled<AnimatedMix>();
    director().replaceScene(Scene::holding(game));
    game->toolIsUsing();
    // Called while the particles and the travel node are unset, when it must return without
    // effect. The same call below then runs the whole course.
    game->particleSpreadIn();

    game->travelNode_ = Node::create();
    game->travelNode_->setPosition({300, 200});
    game->addChild(game->travelNode_);
    for (auto* particles : {&game->spreadParticle_, &game->landingParticle_}) {
        *particles = ParticleSystem::create("particle/mix/blink.plist");
        (*particles)->setVisible(false);
        game->addChild(*particles);
    }
    game->particleSpreadIn();

    // Added up from the second call, the landing particle appears between 1.4 and 1.6 seconds, and
    // the scene change begins between 4.1 and 4.3.
    play("wait 1.4");
    EXPECT_FALSE(game->landingParticle_->isVisible());
    play("wait 0.2");
    EXPECT_TRUE(game->landingParticle_->isVisible());
    EXPECT_TRUE(isNear(game->spreadParticle_->getPosition(), {300, 200}));
    play("wait 2.5");
    EXPECT_FALSE(director().isInTransition());
    play("wait 0.2");
    EXPECT_TRUE(director().isInTransition());
}

}  // namespace
