/*
 * Paints on a canvas hung on an armature's bone and reads the pixels back, to check where the
 * paint lands and how strong it is. The fixture writes the pictures and the skeleton first, since
 * the doll and the canvas are loaded from them by name. World points given to paint() become
 * texels of the canvas, where the brush combines the target picture with what already lies there.
 * The second fixture adds a nearly empty target, to compare drawing cut down to what shows with
 * drawing the whole.
 */
#include "engine/armature/Armature.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "framework/painting/ScribbleArmatureNode.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// A canvas of 200 by 100 whose centre stands at (350, 520), and a square brush of 20 points.
class ScribbleTest : public EngineTest {
protected:
    ScribbleTest() {
        Image redOverBlue(200, 100, kBlue);
        // Image rows run from the top, so red fills the upper half and shows above y = 520 in the
        // world, with blue below.
        std::ranges::fill(redOverBlue.getPixels().first(200 * 50), kRed);
        writePicture("target.png", redOverBlue);
        writePicture("soft.png", 200, 100, {255, 0, 0, 100});
        writePicture("brush.png", 20, 20, {0, 0, 0, 60});
        // Bone and offset add up to the canvas centre: 300 + 80 - 30 = 350 and 500 + 0 + 20 = 520.
        // The canvas spans x 250 to 450 and y 470 to 570.
        writeFile("doll.ExportJson", R"({"name": "doll", "bones": [{"name": "face",
            "position": [80, 0], "displays": [{"picture": "soft.png", "offset": [-30, 20]}]}]})");
        doll = show(Armature::load("doll.ExportJson", "doll"));
        doll->setPosition({300, 500});
        canvas = ScribbleArmatureNode::createOnBone(*doll->getBone("face"), "target.png");
        canvas->useBrush("brush.png", BrushType::Replace);
    }

    Armature* doll;
    ScribbleArmatureNode* canvas;
};

TEST_F(ScribbleTest, AStrokeRevealsTheTargetTheRightWayUpAndStopsShortOfItsEnd) {
    EXPECT_EQ(canvas->getWorldBox(), Rect(250, 470, 200, 100));
    // The last dab falls short of 340: one centred there would reach 350, yet 346 is bare. A
    // stroke without length draws nothing at 400. The touch at 455 lies off the canvas, so nothing
    // appears at 448 although the brush would reach back to 445.
    canvas->paint({300, 520}, {340, 520});
    canvas->paint({400, 520}, {400, 520});
    canvas->paint({455, 520});
    EXPECT_EQ(pixelAt({291, 525}), kRed);
    EXPECT_EQ(pixelAt({344, 515}), kBlue);
    for (const Vec2 bare : {Vec2{346, 520}, {320, 532}, {400, 520}, {448, 520}}) {
        EXPECT_EQ(pixelAt(bare), kBare) << bare;
    }
}

TEST_F(ScribbleTest, ACanvasHoldsOneTexelUntilItIsPaintedOn) {
    const auto texels = [this] { return canvas->getCanvas()->getTexture()->getStoredBytes() / 4; };
    EXPECT_EQ(texels(), 1u);
    canvas->fadeAway();
    wait(0.35f);
    canvas->paint({100, 100});
    EXPECT_EQ(texels(), 1u);
    canvas->paint({300, 520});
    EXPECT_EQ(texels(), 200u * 100u);
    EXPECT_EQ(canvas->getWorldBox(), Rect(250, 470, 200, 100));
    EXPECT_EQ(pixelAt({300, 520}), kRed);
}

TEST_F(ScribbleTest, PaintedWholePatchesKeepThePicturesEdgesAndNotTheBrushs) {
    // Two locks, 20 wide and 80 high, 40 apart.
    Image locks(200, 100);
    // Column c stands at x = 250 + c and row r at y = 570 - r, so red covers x 290 to 310, blue x
    // 350 to 370, and both y 480 to 560.
    for (int row = 10; row < 90; ++row) {
        for (int column = 40; column < 60; ++column) {
            locks.getPixels()[row * 200 + column] = kRed;
            locks.getPixels()[row * 200 + column + 60] = kBlue;
        }
    }
    writePicture("locks.png", locks);
    canvas->paintWholePatches();
    canvas->useTarget("locks.png");
    canvas->paint({300, 520});
    for (const Vec2 lock : {Vec2{291, 559}, {308, 481}, {300, 520}}) {
        EXPECT_EQ(pixelAt(lock), kRed) << lock;
    }
    EXPECT_EQ(pixelAt({360, 520}), kBare);
    EXPECT_EQ(pixelAt({300, 562}), kBare);

    canvas->paint({330, 480}, {370, 480});
    EXPECT_EQ(pixelAt({360, 559}), kBlue);
    canvas->useBrush(BrushType::Erase);
    canvas->setBrushSolid(false, 1);
    // The dab is centred 5 points below the red lock and overlaps it by 5, which is enough to
    // erase the whole lock.
    canvas->paint({300, 475});
    EXPECT_EQ(pixelAt({300, 559}), kBare);
    EXPECT_EQ(pixelAt({360, 559}), kBlue);
}

TEST_F(ScribbleTest, PaintLandsUnderTheFingerOnAnArmatureThatHasSinceMovedAndShrunk) {
    doll->setPosition({100, 200});
    doll->setScale(0.5f);
    // At half scale the canvas centre is (125, 210), so this touch is 50 texels right of it and 20
    // above. The brush of 20 texels now covers 10 points, from 145 to 155: red at 153, bare at
    // 157.
    canvas->paint({150, 220});
    EXPECT_EQ(pixelAt({153, 220}), kRed);
    EXPECT_EQ(pixelAt({157, 220}), kBare);

    RenderTexture* saved = RenderTexture::create(200, 100);
    saved->drawNode(*canvas);
    // The copy is drawn in the doll's own space, without its position and scale. The canvas centre
    // is (50, 20) there, which puts the dab at (100, 40), and image rows count from the top.
    EXPECT_EQ(saved->readImage()->getPixel(100, 100 - 40), kRed);
}

TEST_F(ScribbleTest, EachBrushTypeCombinesInItsOwnWay) {
    struct Case {
        BrushType type;
        int dabs;
        std::uint8_t redOnBlack;
    };
    canvas->useTarget("soft.png");
    // The target's alpha is 100, and Replace holds it however many dabs follow. Over stacks: 255 x
    // (1 - (1 - 100/255)^2) is 161 after two. BuildUp begins with 100 x 100/255 = 39 and settles
    // at the target's 100 without passing it.
    for (const auto& [type, dabs, red] : {Case{BrushType::Replace, 3, 100},
                                          {BrushType::Over, 2, 161},
                                          {BrushType::BuildUp, 1, 39},
                                          {BrushType::BuildUp, 30, 100}}) {
        canvas->resetCanvas();
        canvas->useBrush(type);
        for (int i = 0; i < dabs; ++i) canvas->paint({350, 520});
        EXPECT_TRUE(isNear(pixelAt({350, 520}), {red, 0, 0, 255})) << static_cast<int>(type);
    }

    canvas->useBrush(BrushType::Erase);
    canvas->setBrushSolid(false, 0.5f);
    canvas->paint({350, 520});
    EXPECT_TRUE(isNear(pixelAt({350, 520}), {50, 0, 0, 255}));
    canvas->useBrush(BrushType::Clear);
    // The brush's alpha is 60/255, about 0.235. A threshold of 0.5 is above it, so Clear leaves
    // the 50 in place; 0.2 is below it, and the dab empties the spot.
    canvas->setBrushAlphaTestValue(0.5f);
    canvas->paint({350, 520});
    EXPECT_TRUE(isNear(pixelAt({350, 520}), {50, 0, 0, 255}));
    canvas->setBrushAlphaTestValue(0.2f);
    canvas->paint({350, 520});
    EXPECT_EQ(pixelAt({350, 520}), kBare);
}

/// A target that shows only a red square of 20 texels, 10 from its top and 30 from its right.
class ScribbleReachTest : public ScribbleTest {
protected:
    ScribbleReachTest() {
        Image spot(200, 100);
        for (int row = 10; row < 30; ++row) {
            std::ranges::fill(spot.getPixels().subspan(row * 200 + 150, 20), kRed);
        }
        writePicture("spot.png", spot);
    }

    /// A stroke across all of the canvas, through the spot.
    void strokeAcross() {
        // Only the line at 550 meets the spot, which lies at y 540 to 560; the others cross parts
        // where that target is empty.
        for (const float y : {480.0f, 500.0f, 520.0f, 550.0f}) canvas->paint({255, y}, {445, y});
    }

    const Rect& shown() const {
        return canvas->getCanvas()->getTexture()->getCoverage().getBounds();
    }
};

TEST_F(ScribbleReachTest, AnAddingBrushDrawsOnlyWhereItsTargetShowsAndTheCanvasKnowsIt) {
    canvas->useTarget("spot.png");
    canvas->useBrush(BrushType::BuildUp);
    canvas->paint({300, 500});
    EXPECT_TRUE(shown().isEmpty());
    canvas->paint({410, 550});
    strokeAcross();
    EXPECT_EQ(pixelAt({410, 550}), kRed);
    // The spot lies from 150 to 170 across and 70 to 90 up the canvas; filtering and the cells
    // take a few texels more.
    EXPECT_EQ(shown().intersection({144, 64, 32, 32}), shown());
}

TEST_F(ScribbleReachTest, EveryBrushPaintsWhatItDrawsWholePaints) {
    struct Case {
        BrushType type;
        bool solid;
        float rate;
        float targetAlphaTest;
    };
    const auto paint = [&](const Case& brush, bool whole) {
        // Whole drawing gives the reference picture. The switch is put back before returning, so
        // that the next cut run is not drawn whole as well.
        renderer().setDrawsWhole(whole);
        canvas->resetCanvas();
        // Something on the canvas away from the spot, for the brush to keep or to take away.
        canvas->useTarget("target.png");
        canvas->useBrush(BrushType::Replace);
        canvas->setBrushSolid(true, 1);
        canvas->getScribble().setTargetAlphaTestValue(0);
        canvas->paint({270, 480}, {330, 540});
        canvas->useTarget("spot.png");
        canvas->useBrush(brush.type);
        canvas->setBrushSolid(brush.solid, brush.rate);
        canvas->getScribble().setTargetAlphaTestValue(brush.targetAlphaTest);
        strokeAcross();
        renderer().setDrawsWhole(false);
        return canvas->getCanvas()->readImage();
    };
    for (const Case& brush : {Case{BrushType::Replace, true, 1, 0},
                              {BrushType::Replace, false, 0.5f, 0},
                              {BrushType::Replace, false, 1, 0},
                              {BrushType::Replace, true, 1, 0.5f},
                              {BrushType::Over, true, 0.05f, 0},
                              {BrushType::Over, false, 0.5f, 0},
                              {BrushType::BuildUp, true, 1, 0},
                              {BrushType::BuildUp, false, 1, 0},
                              {BrushType::BuildUp, false, 0.5f, 0},
                              {BrushType::Erase, false, 1, 0},
                              {BrushType::Erase, true, 1, 0},
                              {BrushType::Clear, true, 1, 0}}) {
        const Ref<Image> cut = paint(brush, false);
        const Ref<Image> whole = paint(brush, true);
        EXPECT_TRUE(std::ranges::equal(cut->getPixels(), whole->getPixels()))
            << static_cast<int>(brush.type) << " solid " << brush.solid << " rate " << brush.rate
            << " alpha test " << brush.targetAlphaTest;
    }
}

TEST_F(ScribbleTest, FadingAwayTwiceOverLeavesAnEmptyCanvasThatPaintsInFullColourAgain) {
    canvas->paint({300, 540});
    canvas->fadeAway();
    wait(0.15f);
    EXPECT_NEAR(pixelAt({300, 540}).r, 64, 10);
    // About a quarter of the red is left, so this call interrupts a fade under way. The canvas
    // must still end up empty, at full strength and with no action running.
    canvas->fadeAway();
    wait(0.35f);
    // A target that cannot be loaded leaves the former one in use, as the red of the next dab
    // shows.
    canvas->useTarget("missing.png");
    canvas->paint({400, 540});
    EXPECT_EQ(pixelAt({300, 540}), kBare);
    EXPECT_EQ(pixelAt({400, 540}), kRed);
    EXPECT_FALSE(canvas->isRunning());
}

}  // namespace
