/*
 * Builds a one-armed figure from an atlas and a skeleton written as JSON, plays animations on its
 * tracks, and compares pixels and slot corners with positions worked out by hand. The files
 * measure y downwards from the origin at [50, 50], while the screen measures it upwards. With the
 * figure at {300, 500}, the resting arm therefore covers x 290 to 310 and y 400 to 500.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/render/Image.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// A red arm of 20 by 100 that hangs from the origin, with a blue picture of the same size to
/// spare.
class SkeletonAnimationTest : public EngineTest {
protected:
    SkeletonAnimationTest() {
        Image page(40, 100, kRed);
        for (std::size_t i = 0; i < page.getPixels().size(); ++i) {
            if (i % 40 >= 20) page.getPixels()[i] = kBlue;
        }
        writePicture("figure/page.png", page);
        writeFile("figure/skeleton.atlas", R"({"pages": [{"image": "page.png", "regions": {
            "arm": {"rect": [0, 0, 20, 100], "offset": [40, 50]},
            "glove": {"rect": [20, 0, 20, 100], "offset": [40, 50]}}}]})");
    }

    // `skins` is pasted in as raw JSON, so a test can also damage the file with it. "rest" drifts
    // 10 points a second to the right, and "hand" turns about a point halfway down the arm.
    SkeletonAnimation* load(const std::string& skins) {
        writeFile("figure/skeleton.json", R"({"origin": [50, 50],
            "bones": [{"name": "arm"}, {"name": "hand", "parent": "arm", "pivot": [50, 100]}],
            "slots": [{"name": "arm"}],
            "animations": {
              "rest": {"duration": 10, "bones": {"arm": {"move": [[0, 0], [10, [100, 0], "linear"]]}}},
              "raise": {"bones": {"arm": {"rotate": [[0, 0], [0.5, 90]]}},
                        "slots": {"arm": {"attachment": [[0.4, "glove"]]}}},
              "bend": {"bones": {"hand": {"rotate": [[0, 90]]}}}},
            "skins": )" + skins + "}");
        auto* figure = SkeletonAnimation::create("figure/skeleton.json", "figure/skeleton.atlas");
        // Null is passed on to the caller, since the test of damaged files expects it.
        if (figure) show(figure)->setPosition({300, 500});
        return figure;
    }
};

TEST_F(SkeletonAnimationTest, StandsAsDrawnThenTurnsClockwiseAndSwitchesPictures) {
    SkeletonAnimation* figure = load("{}");
    EXPECT_EQ(pixelAt({300, 410}), kRed);
    EXPECT_TRUE(isNear(figure->findSlot("arm")->getCorners().bottomLeft, {290, 400}));

    figure->setAnimation(0, "raise", false);
    // "raise" ends at 0.5 and "rest" waits another 0.5, so at 0.9 the arm is still held out to the
    // left with the glove's picture. At 1.4 it hangs again, 4 points further right.
    figure->addAnimation(0, "rest", true, 0.5f);
    wait(0.9f);
    EXPECT_EQ(pixelAt({210, 500}), kBlue);
    EXPECT_TRUE(isNear(figure->findSlot("arm")->getCorners().bottomLeft, {200, 510}));
    wait(0.5f);
    EXPECT_EQ(pixelAt({303, 410}), kRed);
}

TEST_F(SkeletonAnimationTest, ALoopGivesWayAtOnceWithoutAJumpAndIsNotRestartedByItself) {
    SkeletonAnimation* figure = load("{}");
    const auto shoulder = [&] { return figure->findSlot("arm")->getCorners().upperLeft; };
    figure->addAnimation(0, "rest", true);
    wait(2);
    figure->addAnimation(0, "rest", true);
    wait(1);
    // Three seconds of drift move the corner from 290 to 320; a restart at the second call would
    // have left it at 300.
    EXPECT_TRUE(isNear(shoulder(), {320, 500}));

    figure->addAnimation(0, "rest", true);
    figure->addAnimation(0, "raise", true);
    EXPECT_FALSE(figure->addAnimation(0, "dance", true));
    step();
    EXPECT_EQ(figure->getAnimation(0), "raise");
    // "raise" has no move of its own, so a sudden change would put the corner back near 290.
    EXPECT_TRUE(isNear(shoulder(), {320, 500}, 1));
}

TEST_F(SkeletonAnimationTest, SkinsReplaceAttachmentsAndMeshesBendWithAHigherTrack) {
    SkeletonAnimation* figure = load(R"({
        "soft": {"arm": {"arm": {"type": "skinnedmesh", "region": "glove", "bones": ["arm", "hand"]}}},
        "half": {"arm": {"arm": {"type": "mesh", "vertices": [[40, 50], [60, 50], [40, 150]],
                                 "triangles": [0, 1, 2]}}}})");
    ASSERT_TRUE(figure->setSkin("half"));
    // The triangle's slanted side runs from {310, 500} to {290, 400}: at y 490 it lies at x 308,
    // right of this pixel, and at y 410 at x 292, left of the next.
    EXPECT_EQ(pixelAt({305, 490}), kRed);
    EXPECT_EQ(pixelAt({305, 410}), kBare);

    ASSERT_TRUE(figure->setSkin("soft"));
    figure->setAnimation(0, "rest", true);
    figure->setAnimation(1, "bend", false);
    // The upper half stays with the arm, while the lower half turns about {300, 450} and points
    // left to x 250.
    EXPECT_EQ(pixelAt({300, 490}), kBlue);
    EXPECT_EQ(pixelAt({260, 450}), kBlue);
    EXPECT_EQ(pixelAt({300, 410}), kBare);
}

TEST_F(SkeletonAnimationTest, DamagedFilesAreReportedAndGiveNoFigure) {
    for (const std::string attachment :
         {"{", R"({"region": "leg"})", R"({"type": "mesh", "grid": [0, 4]})",
          R"({"type": "mesh", "vertices": [[0, 0]], "triangles": [0, 0, 1]})",
          R"({"type": "skinnedmesh", "bones": ["arm"], "weights": [[1]]})"}) {
        missingFiles.clear();
        EXPECT_EQ(load(R"({"default": {"arm": {"arm": )" + attachment + "}}}"), nullptr)
            << attachment;
        EXPECT_EQ(missingFiles, std::vector<std::string>{"figure/skeleton.json"}) << attachment;
    }
}

}  // namespace
