/*
 * Lathers, rinses and wipes a model's hair and mud, and checks the bubbles and pixels that result.
 * Shampoos add a bubble for a move and keep them as their results; a shower is handed those
 * bubbles and pops the ones it crosses. The hair spans x 220 to 420 and y 380 to 580, with pixels
 * only from y 480 upwards.
 */
#include "Classes/component/effect/MyLogic/Foam.h"

#include "tests/Classes/component/effect/MyLogic/LogicTest.h"

using namespace engine;

namespace {

/// The hair is a picture of 100 by 100 whose lower half is empty, drawn at twice its size.
class FoamTest : public LogicTest {
protected:
    static constexpr Vec2 kOnHair{400, 560};

    FoamTest() {
        Image hair(100, 100);
        // Rows run from the top, so the first 50 rows of 100 pixels are the upper half.
        std::ranges::fill(hair.getPixels().first(100 * 50), kBlue);
        writePicture("hair.png", hair);
        showModel(R"({"name": "hair", "scale": 2, "displays": ["hair.png"]},
                     {"name": "mud", "position": [0, 300], "displays": ["blue.png"]})");
    }

    Tool* addShampoo(const std::string& logic) {
        return addTool(logic, {.boneName = "hair", .targetPath = "brush.png"});
    }
    void lather(Tool* shampoo, Vec2 point, int moves) {
        beginUse(shampoo, point);
        rub(point, moves);
        release();
    }
    static std::size_t bubblesOf(Tool* tool) { return tool->getLogic()->getLogicResults().size(); }
};

TEST_F(FoamTest, BubblesRiseOnlyOnVisibleHairAndUpToAHeadful) {
    Tool* shampoo = addShampoo("MyLogic_1");
    lather(shampoo, {400, 470}, 3);
    // The first point is on the empty lower half and this one is 10 points beyond the right edge.
    // The strokes are still reported as done.
    lather(shampoo, {430, 560}, 3);
    EXPECT_EQ(bubblesOf(shampoo), 0u);
    EXPECT_EQ(takeReports(), (Reports{"done hair", "done hair"}));
    lather(shampoo, kOnHair, 160);
    // The move that begins the use adds no bubble, so 160 moves would give 160; the limit stops
    // them at 151.
    EXPECT_EQ(bubblesOf(shampoo), 151u);
    EXPECT_EQ(pixelAt(kOnHair), kRed);

    shampoo->getLogic()->clearResults();
    wait(0.35f);
    EXPECT_EQ(pixelAt(kOnHair), kBlue);

    Tool* endless = addShampoo("MyLogic_5");
    // This shampoo has neither rule: the point is on the empty half, and all 160 moves leave a
    // bubble.
    lather(endless, {250, 460}, 160);
    EXPECT_EQ(bubblesOf(endless), 160u);
}

TEST_F(FoamTest, BubblesRiseWhereTheHairShowedWhenTheShampooWasSetUp) {
    // Its pixels are read when it is first rubbed, but of the picture that it had then.
    Tool* shampoo = addShampoo("MyLogic_1");
    model->getBone("hair")->changeDisplay(Bone::kNoDisplay);
    lather(shampoo, kOnHair, 3);
    EXPECT_EQ(bubblesOf(shampoo), 3u);
    lather(shampoo, {400, 470}, 3);
    EXPECT_EQ(bubblesOf(shampoo), 3u);
}

TEST_F(FoamTest, TheRinsePopsTenCrossedBubblesAtEachCheckWhileTheFingerIsDown) {
    Tool* shampoo = addShampoo("MyLogic_1");
    Tool* shower = addShampoo("MyLogic_e4");
    lather(shampoo, kOnHair, 25);
    const Weak<Node> first = shampoo->getLogic()->getLogicResults().front();
    // Handing over the same bubbles twice must not count them twice, so 25 are expected below and
    // not 50.
    for (int twice = 0; twice < 2; ++twice) {
        logicOf<Logic_4>(shower).addNode(shampoo->getLogic()->getLogicResults());
    }
    // The shampoo gives up its list, while the bubbles live on with the shower.
    shampoo->getLogic()->forceClearResult();

    beginUse(shower, kOnHair + Vec2{100, 0});
    wait(0.3f);
    EXPECT_EQ(bubblesOf(shower), 25u);
    moveTo(kOnHair + Vec2{100, 100});
    // Time for two checks of ten, which leaves 25 - 20 = 5. The second of waiting after the
    // release pops no more.
    step(11);
    release();
    wait(1);
    EXPECT_EQ(bubblesOf(shower), 5u);
    EXPECT_FALSE(first);
}

TEST_F(FoamTest, TheWipeCoversItsPartAndKeepsWipingUnderARestingFinger) {
    Tool* sponge = addTool("MyLogic_2",
                           {.boneName = "mud", .brushPath = "brush.png", .targetPath = "red.png"});
    // Two opposite corners, just inside the part, show that the cover is there before the first
    // touch.
    EXPECT_EQ(pixelAt({272, 828}), kRed);
    EXPECT_EQ(pixelAt({368, 732}), kRed);
    beginUse(sponge, {300, 780});
    rub({300, 780}, 1);
    wait(0.5f);
    release();
    wait(0.5f);
    // Ten wipes, each leaving nine tenths, give about 89. Nine would give 99 and eleven 80, so a
    // tolerance of 4 tells them apart.
    EXPECT_NEAR(pixelAt({300, 780}).r, 255 * std::pow(0.9, 10), 4);
    EXPECT_EQ(takeReports(), (Reports{"begin mud", "done mud"}));
}

}  // namespace
