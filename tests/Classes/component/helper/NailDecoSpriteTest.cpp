#include "Classes/component/helper/NailDecoSprite.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class NailDecoSpriteTest : public EngineTest {
protected:
    NailDecoSprite* stickerAt(Vec2 position) {
        writePicture("sticker.png", 100, 100, kRed);
        NailDecoSprite* sticker = show(NailDecoSprite::create("sticker.png"));
        sticker->setPosition(position);
        sticker->setTouchEnable(true);
        return sticker;
    }
};

TEST_F(NailDecoSpriteTest, TwoFingersScaleWithinBoundsAndTurnAboutTheFirst) {
    NailDecoSprite* sticker = stickerAt({300, 300});
    press({280, 280});
    EXPECT_TRUE(isNear(sticker->getViewRect().origin, {250, 250}));
    press({480, 280}, 1);
    moveTo({280, 680}, 1);
    EXPECT_EQ(sticker->getScale(), 1.2f);
    EXPECT_NEAR(sticker->getRotation(), -90, 0.01);
    EXPECT_TRUE(isNear(sticker->toWorld({30, 30}), {280, 280}));
    moveTo({300, 280}, 1);
    EXPECT_EQ(sticker->getScale(), 0.3f);

    release(0);
    moveTo({310, 280}, 1);
    EXPECT_EQ(sticker->getPosition(), Vec2(290, 280));
}

TEST_F(NailDecoSpriteTest, APinchFromASinglePointStartsWhenTheFingersPart) {
    NailDecoSprite* sticker = stickerAt({300, 300});
    press({300, 300});
    press({300, 300}, 1);
    moveTo({300, 400}, 1);
    moveTo({300, 350}, 1);
    EXPECT_EQ(sticker->getScale(), 0.5f);
    EXPECT_EQ(sticker->getRotation(), 0);
}

TEST_F(NailDecoSpriteTest, OneIsHeldAtATimeAndOneThatGoesFreesTheOthers) {
    NailDecoSprite* first = stickerAt({100, 100});
    NailDecoSprite* second = stickerAt({400, 400});
    press({100, 100});
    EXPECT_EQ(scene().getChildren().back(), first);
    press({400, 400}, 1);
    moveTo({410, 400}, 1);
    release(1);
    EXPECT_EQ(second->getPosition(), Vec2(400, 400));

    first->removeFromParent();
    release();
    press({400, 400});
    moveTo({410, 400});
    EXPECT_EQ(second->getPosition(), Vec2(410, 400));
}

TEST_F(NailDecoSpriteTest, OnlyLettingGoWhollyOutsideTheAreaIsReported) {
    NailDecoSprite* sticker = stickerAt({100, 100});
    sticker->setactiveRect({0, 0, 200, 200});
    int reports = 0;
    sticker->outOfAreaCallback = [&](Object*) { ++reports; };
    press({100, 100});
    moveTo({240, 100});
    release();
    press({240, 100});
    moveTo({260, 100});
    cancel();
    EXPECT_EQ(reports, 0);
    tap({260, 100});
    EXPECT_EQ(reports, 1);
}

}  // namespace
