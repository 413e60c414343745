/*
 * Paints, erases and clears make-up and hair dye on two neighbouring parts, and reads the result
 * from the screen. A brush puts a canvas in place of its part's picture, and brushes on the same
 * part draw on the same canvas, while the chosen item stays with each tool. The brush is 20 points
 * wide and the test points on the first part are 50 apart, so a stroke at one leaves the other
 * untouched. The variants differ in where they find pictures, how they build up and when a new
 * choice counts.
 */
#include "Classes/component/effect/MyLogic/Paint.h"

#include "Classes/component/effect/MyLogic/StrandDye.h"
#include "tests/Classes/component/effect/MyLogic/LogicTest.h"

using namespace engine;

namespace {

/// Two parts of 100 by 100, side by side, that meet at (370, 480).
class PaintTest : public LogicTest {
protected:
    static constexpr Vec2 kOnFirst{300, 500};
    static constexpr Vec2 kAlsoOnFirst{300, 450};
    static constexpr Vec2 kOnSecond{400, 500};

    PaintTest() {
        writePicture("makeup/rouge/1.png", 100, 100, kRed);
        writePicture("makeup/rouge/2.png", 100, 100, kBlue);
        showModel(R"({"name": "tiaoran_1", "displays": ["blue.png"]},
                     {"name": "tiaoran_2", "displays": [{"picture": "blue.png", "offset": [100, 0]}]})");
    }

    Tool* addBrush(const std::string& logic, const std::string& part = "tiaoran_1",
                   const std::string& target = "rouge") {
        return addTool(logic, {.boneName = part, .brushPath = "brush.png", .targetPath = target});
    }
};

TEST_F(PaintTest, ToolsOnOnePartShareItsCanvasAndEachPaintsItsOwnItem) {
    Tool* first = addBrush("MyLogic_4");
    Tool* second = addBrush("MyLogic_4");
    // Setting up the brushes has already replaced the blue picture with an empty canvas.
    EXPECT_EQ(pixelAt(kOnFirst), kBare);
    logicOf<Logic_MakeUp>(second).updateIndex(2);
    stroke(first, kOnFirst);
    stroke(second, kAlsoOnFirst);
    EXPECT_EQ(pixelAt(kOnFirst), kRed);
    EXPECT_EQ(pixelAt(kAlsoOnFirst), kBlue);
    EXPECT_EQ(takeReports(), Reports{});

    // The first tool clears what the second one painted, because the canvas is common to both.
    first->getLogic()->clearResults();
    wait(0.35f);
    EXPECT_EQ(pixelAt(kAlsoOnFirst), kBare);
}

TEST_F(PaintTest, OnlyTheIntIndexTakesEffectInTheMiddleOfAStroke) {
    Tool* brush = addBrush("MyLogic_4");
    beginUse(brush, kOnFirst);
    // The long overload must leave the running stroke as it is, so the next move still paints red;
    // the int overload below changes it at once.
    logicOf<MyLogic_4>(brush).updateIndex(2L);
    moveTo(kAlsoOnFirst);
    EXPECT_EQ(pixelAt(kAlsoOnFirst), kRed);
    logicOf<MyLogic_4>(brush).updateIndex(2);
    moveTo(kOnFirst);
    // The last move starts from this point, so its blue also covers the red that was there.
    EXPECT_EQ(pixelAt(kAlsoOnFirst), kBlue);
}

TEST_F(PaintTest, SoftBrushesBuildUpToTheirPictureOrBeyondIt) {
    writePicture("makeup/blush/1.png", 100, 100, {255, 0, 0, 100});
    const std::pair<const char*, std::uint8_t> brushes[] = {
        {"Mylogic_10_1_eff", 100}, {"MyLogic_4_s_alpha", 100}, {"MyLogic_4_s", 255}};
    for (const auto& [logic, red] : brushes) {
        Tool* brush = addBrush(logic, "tiaoran_1", "blush");
        beginUse(brush, kOnFirst);
        rub(kOnFirst, 1);
        // The first two brushes begin at 39, which is 100 * 100 / 255, and stop at the picture's
        // 100. The third begins at 100 and builds up to 255.
        EXPECT_EQ(pixelAt(kOnFirst).r, red == 255 ? 100 : 39) << logic;
        rub(kOnFirst, 20);
        release();
        EXPECT_TRUE(isNear(pixelAt(kOnFirst), {red, 0, 0, 255})) << logic;
        // The three brushes work on the same part, so the next one needs an empty canvas.
        brush->getLogic()->clearResults();
        wait(0.35f);
    }
}

TEST_F(PaintTest, VariantsFindTheirPicturesInTheirOwnWays) {
    writePicture("content/hair_dye/total/bun/pure/2/1.png", 100, 100, kGreen);
    writePicture("makeup/rouge/2/3.png", 100, 100, kGreen);
    Tool* stamped = addBrush("MyLogic_4_ext");
    // Five points inside the corner, red before any stroke: this variant shows its whole picture
    // at once.
    EXPECT_EQ(pixelAt({275, 525}), kRed);
    stroke(stamped, kOnFirst);

    Tool* grouped = addBrush("MyLogic_4_ex");
    // Two numbers stand for a folder and a picture in it, here "2/3.png".
    logicOf<MyLogic_4_ex>(grouped).updateIndex(2, 3);
    stroke(grouped, kOnFirst);
    EXPECT_EQ(pixelAt(kOnFirst), kGreen);

    Tool* highlight = addBrush("MyLogic_4_e", "tiaoran_2");
    logicOf<Logic_MakeUp>(highlight).updateIndex(2);
    stroke(highlight, kOnSecond);
    EXPECT_EQ(pixelAt(kOnSecond), kGreen);
    // Text is taken as the path of the picture itself, where a number is looked up among the hair
    // dyes.
    logicOf<MyLogic_4_e>(highlight).updateIndex("red.png");
    stroke(highlight, kOnSecond);
    EXPECT_EQ(pixelAt(kOnSecond), kRed);
}

TEST_F(PaintTest, TheEraserWipesCanvasesThatAppearAfterItAndTheBrushPaintsAgain) {
    // Added before the brush, so there is no canvas yet; the eraser has to find it when it is
    // used.
    Tool* eraser = addBrush("MyLogic_11", "{tiaoran_1,tiaoran_2}");
    Tool* brush = addBrush("MyLogic_4");
    stroke(brush, kOnFirst);
    stroke(brush, kAlsoOnFirst);
    stroke(eraser, kOnFirst);
    EXPECT_EQ(pixelAt(kOnFirst), kBare);
    EXPECT_EQ(pixelAt(kAlsoOnFirst), kRed);
    EXPECT_EQ(takeReports(),
              (Reports{"begin {tiaoran_1,tiaoran_2}", "done {tiaoran_1,tiaoran_2}"}));
    stroke(brush, kOnFirst);
    EXPECT_EQ(pixelAt(kOnFirst), kRed);
}

TEST_F(PaintTest, ATemporaryStrokeFadesWhenTheFingerLifts) {
    Tool* brush = addBrush("MyLogic_e1", "tiaoran_1", "red.png");
    // This brush leaves the part's own picture in place until it is used.
    EXPECT_EQ(pixelAt(kOnFirst), kBlue);
    for (int touch = 0; touch < 2; ++touch) {
        beginUse(brush, kOnFirst);
        moveTo(kAlsoOnFirst);
        EXPECT_EQ(pixelAt(kOnFirst), kRed);
        release();
        wait(0.35f);
        // What fades is the paint, and the part stays bare instead of turning blue again. The
        // second touch has to work from that state.
        EXPECT_EQ(pixelAt(kOnFirst), kBare);
    }
}

TEST_F(PaintTest, TheStrandBrushPaintsEachStrandWithItsOwnPicture) {
    // Two locks, one above the other: the brush crosses only the upper one, and paints it whole.
    Image locks(100, 100, kRed);
    // Rows 60 to 69 are clear, so the upper lock spans y 470 to 530 and the lower one y 430 to
    // 460.
    std::ranges::fill(locks.getPixels().subspan(60 * 100, 10 * 100), Rgba{});
    writePicture("hair_dye/total/piece/choose/1/1/1_4.png", locks);
    writePicture("hair_dye/total/piece/choose/1/2/1_4.png", 100, 100, kRed);
    Tool* brush = addBrush("MyLogic_7_e", "{tiaoran_}");
    auto& logic = logicOf<MyLogic_7_e>(brush);
    logic.updateIndex("blue.png", "tiaoran_2");
    // The model has no such part, and the call has to pass without effect.
    logic.updateIndex("blue.png", "tiaoran_4");
    beginUse(brush, kOnFirst);
    glideTo(kOnSecond, 4);
    release();
    EXPECT_EQ(pixelAt({365, 500}), kRed);
    EXPECT_EQ(pixelAt({380, 500}), kBlue);
    // The brush reaches up to about 510, so colour at 528 shows that the whole lock is filled.
    EXPECT_EQ(pixelAt({300, 528}), kRed);
    EXPECT_EQ(pixelAt(kAlsoOnFirst), kBare);

    logic.clearResults("tiaoran_1");
    wait(0.35f);
    // Clearing by name empties one strand and leaves its neighbour painted.
    EXPECT_EQ(pixelAt({365, 500}), kBare);
    EXPECT_EQ(pixelAt({380, 500}), kBlue);
    tap(brush->getWorldBox().centre());
    EXPECT_EQ(takeReports(), Reports{"click {tiaoran_}"});
}

TEST_F(PaintTest, AMissingPartOrPictureLeavesTheModelAsItIs) {
    stroke(addBrush("MyLogic_4", "nose"), kOnFirst);
    stroke(addBrush("MyLogic_4", "tiaoran_1", "lost"), kOnFirst);
    EXPECT_EQ(countLogged("逻辑要操作的骨骼不存在：nose"), 1);
    // Still blue, so neither failed set-up has put an empty canvas on the part.
    EXPECT_EQ(pixelAt(kOnFirst), kBlue);
}

}  // namespace
