#include "Classes/component/helper/GuideLayer.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/TextureCache.h"
#include "framework/services/TQVisibleRect.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using GuideType = GuideLayer::GuideType;

namespace {

constexpr Vec2 kOnScreen{300, 400};

class GuideLayerTest : public EngineTest {
protected:
    GuideLayerTest() : EngineTest({768, 1024}) { TQVisibleRect::setupVisibleRect(640, 960); }

    Weak<GuideLayer> open(GuideType type = GuideType::Spa) {
        GuideLayer* guide = show(GuideLayer::create(type));
        guide->setDelegate([this] { ++closings; });
        return guide;
    }

    int closings = 0;
};

TEST_F(GuideLayerTest, EveryGuideSpringsInFromOffScreenAndLeavesNothingBehind) {
    useRealPackage();
    const Vec2 girl = TQVisibleRect::getPosition(150, 300);
    const Vec2 bubble = TQVisibleRect::getPosition(424, 720);
    const Vec2 veil = TQVisibleRect::getPosition(600, 100);
    for (int type = 0; type < 8; ++type) {
        SCOPED_TRACE(type);
        const Weak<GuideLayer> guide = open(static_cast<GuideType>(type));
        wait(0.7f);
        for (const Vec2 place : {girl, bubble, veil}) EXPECT_EQ(pixelAt(place), kBare);

        wait(2.3f);
        const auto* armature = dynamic_cast<Armature*>(guide->getChildren().back().get());
        ASSERT_TRUE(armature);
        EXPECT_EQ(armature->getCurrentMovement(), "Animation1");
        EXPECT_TRUE(
            isNear(armature->getBone("body")->toWorld({}), TQVisibleRect::getPosition(150, 24), 1));
        EXPECT_NE(pixelAt(veil), kBare);
        EXPECT_NE(pixelAt(girl), pixelAt(veil));
        EXPECT_NE(pixelAt(bubble), pixelAt(veil));

        const std::string name = armature->getData().name;
        wait(2.4f);
        EXPECT_FALSE(guide);
        EXPECT_EQ(closings, type + 1);
        EXPECT_FALSE(armatureData().find(name));
        EXPECT_EQ(textures().getCount(), 0u);
    }
    EXPECT_TRUE(missingFiles.empty());
}

TEST_F(GuideLayerTest, SwallowsTouchesAndClosesOnceOnATapAfterTwoSeconds) {
    useRealPackage();
    bool reachedBelow = false;
    scene().addTouchListener({.onBegan = [&](const Touch&) { return reachedBelow = true; }});
    const Weak<GuideLayer> guide = open();

    wait(1.8f);
    tap(kOnScreen);
    wait(0.5f);
    press(kOnScreen);
    moveTo({-10, 400});
    release();
    wait(0.5f);
    ASSERT_TRUE(guide);

    tap(kOnScreen);
    tap(kOnScreen);
    EXPECT_EQ(closings, 0);
    wait(0.3f);
    EXPECT_FALSE(guide);
    wait(3);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(reachedBelow);
}

TEST_F(GuideLayerTest, ClosesEvenWithoutItsFiles) {
    const Weak<GuideLayer> guide = open();
    wait(5.4f);
    EXPECT_FALSE(guide);
    EXPECT_EQ(closings, 1);
}

// The sanitizers are what would see a timer reach the dead overlay.
TEST_F(GuideLayerTest, MayBeDestroyedBeforeItsTimers) {
    const Weak<GuideLayer> guide = open();
    guide->removeFromParent();
    step();
    EXPECT_FALSE(guide);
    wait(6);
    EXPECT_EQ(closings, 0);
}

TEST_F(GuideLayerTest, RefusesTypesOutsideItsTable) {
    for (const int type : {-1, -2, 8})
        EXPECT_FALSE(GuideLayer::create(static_cast<GuideType>(type)));
}

}  // namespace
