/*
 * Washes, conditions and dries the hair, then reads the outcome from the bones that are showing
 * and from pixel changes in two strips of hair. Rinsing shows water over hair_1, and drying goes
 * on through hair_2 to hair_3, where the water is gone. The helper use() holds a tool on the hair
 * for a set time and waits until the fades are over, so layers are read at rest. Tests that need a
 * moment within a fade script the tool themselves.
 */
#include "Classes/scene/WashScene.h"

#include "tests/support/GameTest.h"

using namespace engine;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr Rect kLeftHair{140, 480, 40, 160};
constexpr Rect kRightHair{460, 480, 40, 160};
constexpr Rect kClockShelf{560, 720, 50, 60};

class WashSceneTest : public GameOnFrameTest {
protected:
    void SetUp() override { enter(2); }

    void enter(int model) {
        play(format("model %d\n enter WashScene", model));
        // Entering builds another scene, so the pointer from an earlier entry must be replaced
        // before it is used.
        station = findShown<WashScene>();
    }
    std::vector<std::string> shownLayers() const {
        std::vector<std::string> shown;
        // The order of this list is the order that the ElementsAre checks expect.
        for (const char* bone : {"hair_1", "hair_2", "hair_3", "water", "conditioner"}) {
            if (station->isBoneShow(bone)) shown.emplace_back(bone);
        }
        return shown;
    }
    /// Holds the tool of that place on the hair, then puts it down and lets the fades end.
    void use(const char* place, float seconds) {
        play(format("grab %s\n move 320 780\n wait %f\n up\n wait 3.1", place, seconds));
    }

    WashScene* station = nullptr;
};

TEST_P(WashSceneTest, FoamOfEveryShampooStaysOnTheHairUntilItIsRinsedOff) {
    // Rinses first, so every later comparison starts from wet hair and the water itself does not
    // count as a change.
    use("1 4", 0.1f);
    const Screenshot rinsed = screenshot();
    happened.clear();

    play("grab 1 1\n rub 160 480 160 640 40\n up");
    // Lathers the other side with another shampoo. The left strip is checked only after this, so
    // foam from the first one must outlast the change of tool.
    play("grab 1 3\n rub 480 480 480 640 40\n up\n wait 3");
    const Screenshot lathered = screenshot();
    EXPECT_GT(lathered.changedShare(rinsed, kLeftHair), 0.9);
    EXPECT_GT(lathered.changedShare(rinsed, kRightHair), 0.9);
    EXPECT_THAT(heard("sound"), Contains("hairwash/spa_shampoo.mp3").Times(1));

    // Sweeps down both sides, as rinsing takes foam away only where it passes.
    play("grab 1 4\n rub 560 860 560 400 240\n rub 240 860 240 400 240\n up\n wait 1.5");
    const Screenshot clean = screenshot();
    EXPECT_LT(clean.changedShare(rinsed, kLeftHair), 0.02);
    EXPECT_LT(clean.changedShare(rinsed, kRightHair), 0.02);
    // The closing voice is one of two, so either is accepted.
    EXPECT_THAT(heard("sound").back(), AnyOf("hairsalon/relax.mp3", "hairsalon/that's nice.mp3"));

    play("grab 1 2\n rub 160 480 160 640 40\n up\n page 2\n wait 3");
    EXPECT_LT(screenshot().changedShare(rinsed, kLeftHair), 0.02) << "a page turn takes the foam";
}

TEST_P(WashSceneTest, TheConditionerGoesOnOnceWithItsClockAndTheSecondRinseTakesItOff) {
    const Screenshot before = screenshot();
    use("2 1", 0.1f);
    EXPECT_THAT(shownLayers(), ElementsAre("hair_1", "conditioner"));
    EXPECT_GT(screenshot().changedShare(before, kClockShelf), 0.5);

    use("2 2", 0.1f);
    // Conditioner has already been used on this visit, so this second go adds no layer and no
    // ticking, and the water from the rinse stays.
    use("2 1", 0.1f);
    EXPECT_THAT(shownLayers(), ElementsAre("hair_1", "water"));
    EXPECT_THAT(heard("sound"), Contains("hairwash/Clock Ticking.mp3").Times(1));
}

TEST_P(WashSceneTest, OnlyRinsedHairDriesAndOnlyWhileTheDryerIsHeld) {
    // Four seconds would be ample for wet hair, yet unrinsed hair does not change.
    use("3 1", 4);
    EXPECT_THAT(shownLayers(), ElementsAre("hair_1"));

    use("1 4", 0.1f);
    // Too short to reach hair_2. The helper then waits 3.1 seconds with the dryer put down, which
    // shows that drying does not run on by itself.
    use("3 1", 0.4f);
    EXPECT_THAT(shownLayers(), ElementsAre("hair_1", "water"));
    use("3 1", 0.8f);
    EXPECT_THAT(shownLayers(), ElementsAre("hair_2", "water"));
    use("3 1", 1.5f);
    EXPECT_THAT(shownLayers(), ElementsAre("hair_3"));

    // Rinsing dried hair starts the cycle over from hair_1 with water.
    use("2 2", 0.1f);
    EXPECT_THAT(shownLayers(), ElementsAre("hair_1", "water"));
}

TEST_P(WashSceneTest, TheRoomNeverShowsThroughTheHairAsItDries) {
    const auto opacityOf = [this](const char* bone) {
        return station->getModel()->getBone(bone)->getDisplay()->getOpacity();
    };
    const auto dryUntil = [&](const char* bone, int opacity) {
        // Looks at the opacity every 0.05 seconds, three frames, and gives up after 300, about
        // five seconds, so hair that never dries fails the later checks instead of hanging the
        // test.
        for (int frames = 0; frames < 300 && opacityOf(bone) < opacity; frames += 3) {
            play("wait 0.05");
        }
        return screenshot();
    };
    use("1 4", 0.1f);
    // The dryer is not put down again in this test, so drying runs on between the pictures.
    play("grab 3 1\n move 320 800");
    dryUntil("hair_2", kOpaque);
    const Screenshot wet = screenshot();
    // Stops partway through the fade of hair_3, when the layer beneath must still cover the room.
    const Screenshot drying = dryUntil("hair_3", 110);
    const Screenshot dry = dryUntil("hair_3", kOpaque);
    play("wait 1.1");
    EXPECT_THAT(shownLayers(), ElementsAre("hair_3"));
    for (const Rect& hair : {kLeftHair, kRightHair}) {
        // The wet and dry pictures have to differ in each strip, otherwise the check for pixels
        // off the way between them would say little.
        EXPECT_GT(dry.changedShare(wet, hair), 0.3);
        EXPECT_LT(shareOffTheWay(wet, drying, screenshot(), hair), 0.05);
    }
}

TEST_P(WashSceneTest, TheArrowShowsForAShampooAndTheConditionerInTurn) {
    // The arrow comes when a shampoo follows the conditioner or the other way round. Conditioner
    // as the very first touch brings none, nor does a second shampoo in a row. The rinse 1 4
    // neither shows it nor breaks the turn, so 1 3 after it still does.
    const std::pair<const char*, bool> touches[] = {{"2 1", false}, {"1 2", true},  {"1 1", false},
                                                    {"2 1", true},  {"1 4", false}, {"1 3", true}};
    for (const auto& [place, shows] : touches) {
        play(format("tool %s", place));
        EXPECT_EQ(findShownNamed("guide_arrow") != nullptr, shows) << place;
        // Gives an arrow time to go, so that it is not taken for one brought by the next touch.
        play("wait 2.1");
    }
}

TEST_P(WashSceneTest, EachModelStartsUnwashedAndGoesOnToTheStyleStation) {
    Screenshot previous = screenshot();
    for (int model : {1, 3, 4}) {
        // Wets the hair before leaving, so any state carried into the next visit would show as a
        // water layer.
        use("1 4", 0.1f);
        play("tool 3 2\n until StyleScene");
        enter(model);
        EXPECT_THAT(shownLayers(), ElementsAre("hair_1"));
        const Screenshot current = screenshot();
        EXPECT_GT(current.changedShare(previous, {290, 300, 60, 60}), 0.3) << model;
        previous = current;
    }
    // One entry in SetUp and three in the loop make four.
    EXPECT_THAT(heard("analytics"), Contains("vivelle_noncore_hairwash").Times(4));
    EXPECT_THAT(heard("music"), Contains("hairwash/hairwash_bg.mp3"));
}

ON_EVERY_FRAME(WashSceneTest);

}  // namespace
