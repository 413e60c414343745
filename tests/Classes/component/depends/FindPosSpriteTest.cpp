/*
 * Checks how a draggable sprite answers touches: what moves it, what it refuses and which
 * callbacks it calls. The fixture shows a 40 x 40 sprite centred on `kStart`, so it covers 80 to
 * 120 both ways, and counts moves and ends.
 */
#include "Classes/component/depends/FindPosSprite.h"

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr Vec2 kStart{100, 100};

class FindPosSpriteTest : public EngineTest {
protected:
    void SetUp() override {
        writePicture("stick.png", 40, 40, kRed);
        sprite = show(FindPosSprite::create("stick.png"));
        sprite->setPosition(kStart);
        sprite->setMoveCallback([this] { ++moves; });
        sprite->setEndCallback([this] { ++ends; });
    }

    FindPosSprite* sprite = nullptr;
    int moves = 0;
    int ends = 0;
};

TEST_F(FindPosSpriteTest, FollowsTheFingerButRefusesAMoveOffTheScreen) {
    // The finger lands 15 right of the centre and keeps that distance, so x = 35 gives the sprite
    // 35 - 15 = 20.
    press({115, 100});
    moveTo({35, 150});
    EXPECT_EQ(sprite->getPosition(), Vec2(20, 150));
    // This would put x at -10. The whole move is refused, so y stays at 150 too.
    moveTo({5, 200});
    EXPECT_EQ(sprite->getPosition(), Vec2(20, 150));
    EXPECT_EQ(countLogged("==== out of range ===="), 1);
    // Here x becomes exactly 0, which is still allowed and makes the second move. The cancel then
    // counts as an end.
    moveTo({15, 200});
    cancel();

    EXPECT_EQ(moves, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(countLogged("Vec2(30, 150)"), 1);
}

TEST_F(FindPosSpriteTest, IgnoresMissesASecondFingerAndTouchesWhileHiddenOrDisabled) {
    // One unit past the right edge at 120.
    tap({121, 100});
    sprite->setVisible(false);
    tap(kStart);
    sprite->setVisible(true);

    press(kStart);
    press(kStart, 1);
    moveTo({300, 300}, 1);
    release(1);

    // Disabled in the middle of a touch, so the rest of that touch must be ignored as well.
    sprite->setEnable(false);
    moveTo({200, 200});
    release();
    tap(kStart);

    EXPECT_EQ(sprite->getPosition(), kStart);
    EXPECT_EQ(moves + ends, 0);
}

TEST_F(FindPosSpriteTest, WithAClickCallbackItStaysPutAndReportsTheLiftAnywhere) {
    int clicks = 0;
    sprite->setClickCallback([&] { ++clicks; });
    press(kStart);
    // Far off the sprite, yet the lift there still counts as a click.
    moveTo({400, 400});
    release();

    EXPECT_EQ(sprite->getPosition(), kStart);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(moves + ends, 0);
}

}  // namespace
