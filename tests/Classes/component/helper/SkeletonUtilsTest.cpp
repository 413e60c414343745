#include "Classes/component/helper/SkeletonUtils.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// A red square of 100 by 100 about (300, 300), with a skin for each kind of attachment.
class SkeletonUtilsTest : public EngineTest {
protected:
    SkeletonUtilsTest() {
        writePicture("page.png", 200, 100, kRed);
        writeFile("skeleton.atlas", R"({"pages": [{"image": "page.png", "regions": {
            "face": {"rect": [100, 0, 100, 100], "offset": [0, 0]}}}]})");
        writeFile("skeleton.json", R"({"origin": [50, 50],
            "bones": [{"name": "face"}, {"name": "chin", "parent": "face", "pivot": [50, 80]}],
            "slots": [{"name": "face"}, {"name": "hat", "bone": "face", "attachment": null}],
            "skins": {"plain": {"face": {"face": {}}},
                      "mesh": {"face": {"face": {"type": "mesh"}}},
                      "skinned": {"face": {"face": {"type": "skinnedmesh", "bones": ["face", "chin"]}}},
                      "aside": {"face": {"face": {"offset": [200, 0]}}}},
            "animations": {"tilt": {"bones": {"face": {"rotate": [[0, 45]]}}}}})");
        figure = show(SkeletonAnimation::create("skeleton.json", "skeleton.atlas"));
        figure->setPosition({300, 300});
    }

    SkeletonAnimation* figure = nullptr;
};

TEST_F(SkeletonUtilsTest, ANewPictureFillsEveryKindOfAttachmentAndTheOldOneIsFreed) {
    Image halves(8, 8, kBlue);
    std::ranges::fill(halves.getPixels().first(32), kGreen);
    writePicture("halves.png", halves);
    SkeletonUtils::changeDisplay(figure, "face", "halves.png");
    for (const char* skin : {"plain", "mesh", "skinned"}) {
        SkeletonUtils::changeSkin(figure, skin, "face");
        EXPECT_EQ(pixelAt({255, 345}), kGreen) << skin;
        EXPECT_EQ(pixelAt({345, 255}), kBlue) << skin;
    }

    const Weak<Texture> replaced = textures().load("halves.png");
    RenderTexture* drawn = RenderTexture::create(8, 8);
    drawn->drawNode(*ColorLayer::create(kRed, {8, 4}));
    SkeletonUtils::changeDisplayByRendertextrure(figure, "face", drawn->getTexture());
    SkeletonUtils::clearDisplayTexs();
    step();
    textures().dropUnused();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(pixelAt({300, 260}), kRed);
    EXPECT_EQ(pixelAt({300, 340}), kBare);
}

TEST_F(SkeletonUtilsTest, WhatCannotBeFoundIsLoggedAndChangesNothing) {
    SkeletonUtils::changeSkin(figure, "aside", "face");
    SkeletonUtils::changeSkin(figure, "none", "face");
    SkeletonUtils::changeSkin(figure, "mesh", "tail");
    SkeletonUtils::changeSkin(figure, "mesh", "hat");
    SkeletonUtils::changeDisplay(figure, "hat", "page.png");
    EXPECT_EQ(logLines, (std::vector<std::string>{"not found skin named : none!",
                                                  "not found slot named : tail!",
                                                  "not found attachment in skin named : mesh!",
                                                  "==== attachment is nullptr ===="}));
    SkeletonUtils::changeDisplay(figure, "face", "absent.png");
    EXPECT_EQ(pixelAt({500, 300}), kRed);
}

TEST_F(SkeletonUtilsTest, APointIsInASlotAsItIsPosed) {
    const Slot* face = figure->findSlot("face");
    EXPECT_TRUE(SkeletonUtils::isPointInSlot(face, {345, 345}));
    EXPECT_FALSE(SkeletonUtils::isPointInSlot(face, {300, 250}));
    figure->setAnimation(0, "tilt", true);
    wait(1);
    EXPECT_FALSE(SkeletonUtils::isPointInSlot(face, {345, 345}));
    EXPECT_FALSE(SkeletonUtils::isPointInSlot(face, {255, 345}));
    EXPECT_TRUE(SkeletonUtils::isPointInSlot(face, {300, 240}));
}

}  // namespace
