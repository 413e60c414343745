/*
 * Plays touches on a shaped button, a draggable sprite, an icon and an armature, and checks which
 * events they send and where they end up. place() centres a node on (100, 100) and appends its
 * event types to heard; told() hands these over and empties the list, so an expectation covers
 * just what came since the last one. noteRects() writes the rectangle events into rects as words
 * such as "enter1". Where single pixels matter, the striped picture is used.
 */
#include <gmock/gmock.h>

#include "Classes/component/helper/MoveIconSprite.h"
#include "Classes/component/helper/PVArmature.h"
#include "Classes/component/helper/PVSprite.h"
#include "Classes/component/helper/ShapButtonE.h"
#include "engine/scene/ColorLayer.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class TouchableSpritesTest : public EngineTest {
protected:
    /// 100 by 100, in four upright stripes whose alphas lie on either side of the two thresholds.
    TouchableSpritesTest() {
        constexpr std::uint8_t kAlphas[] = {15, 16, 25, 26};
        Image stripes(100, 100);
        // i % 100 is the column, and dividing it by 25 picks the stripe: i = 160 is column 60,
        // stripe 2, alpha 25.
        for (int i = 0; i < 100 * 100; ++i) stripes.getPixels()[i].a = kAlphas[i % 100 / 25];
        writePicture("stripes.png", stripes);
        writePicture("solid.png", 100, 100, kRed);
    }

    /// Covers 50 to 150 on both axes, and notes its touch events.
    template <class T>
    T* place(T* node) {
        node->setPosition({100, 100});
        node->touchCallback = [this](auto*, int type, auto...) { heard.push_back(type); };
        return show(node);
    }
    template <class T>
    T* noteRects(T* sprite) {
        sprite->rectCallback = [this](auto*, int id, int type) {
            // The event type is the index, so the names must stand in the numeric order of the
            // types, from 0 for enter to 6 for away.
            constexpr const char* kNames[] = {"enter", "inside", "response", "drop",
                                              "leave", "close",  "away"};
            rects += format("%s%d ", kNames[type], id);
        };
        return sprite;
    }
    std::vector<int> told() { return std::exchange(heard, {}); }

    std::vector<int> heard;
    std::string rects;
};

TEST_F(TouchableSpritesTest, AShapedButtonTakesOnlyItsDrawnPixels) {
    using B = ShapButtonE;
    EXPECT_FALSE(B::create("absent.png"));
    B* button = place(B::create("stripes.png"));
    // x 110 is column 60 with alpha 25, still too faint for the button; x 150 is one past the last
    // column. Only column 90 below, with alpha 26, is taken.
    tap({110, 100});
    tap({150, 100});
    EXPECT_THAT(told(), ElementsAre());
    tap({140, 100});
    wait(1);
    EXPECT_THAT(told(), ElementsAre(B::BEGAN, B::ENDED, B::ENDED_INSIDE));

    // Turned half round, x 60 shows column 90, so the lookup has to follow the rotation.
    button->setRotation(180);
    press({60, 100});
    wait(0.3f);
    moveTo({300, 100});
    release();
    EXPECT_THAT(told(), ElementsAre(B::BEGAN, B::LONG_TOUCH, B::MOVED, B::ENDED, B::ENDED_OUTSIDE));

    button->setTextureAndImageData("solid.png");
    // Still turned, x 140 is column 10, which was too faint in the stripes: the press counts only
    // if the new picture's pixels have replaced the old ones.
    press({140, 100});
    cancel();
    wait(1);
    EXPECT_THAT(told(), ElementsAre(B::BEGAN, B::CANCELED));
}

TEST_F(TouchableSpritesTest, AClickIsAQuickTouchThatLeavesTheSpriteWhereItWas) {
    // A move of 5 is still a click and one of 6 is not; 0.2 seconds is too long for a click but
    // too short for a long touch, which 0.4 seconds is.
    const struct {
        float seconds, move;
        int clicks, longTouches;
    } cases[] = {{0, 5, 1, 0}, {0, 6, 0, 0}, {0.2f, 1, 0, 0}, {0.4f, 1, 0, 1}};
    PVSprite* sprite = place(PVSprite::create("stripes.png"));
    for (const auto& [seconds, move, clicks, longTouches] : cases) {
        press(sprite->getPosition());
        moveTo(sprite->getPosition() + Vec2{move, 0});
        wait(seconds);
        release();
        wait(0.5f);
        // This count must come first, as told() empties the list on the next line.
        EXPECT_EQ(std::ranges::count(heard, PVSprite::CLICK), clicks) << seconds << " " << move;
        EXPECT_EQ(std::ranges::count(told(), PVSprite::LONG_TOUCH), longTouches) << seconds;
    }
}

TEST_F(TouchableSpritesTest, ByPixelThereIsNoClickAndNoJumpToTheDragPoint) {
    PVSprite* sprite = place(PVSprite::create("stripes.png"));
    sprite->setDragPoint({0, 0});
    sprite->setPixelAble(true);
    // x 60 is column 10 with alpha 15 and is refused; x 85 is column 35 with alpha 16 and is
    // taken.
    tap({60, 100});
    tap({85, 100});
    wait(0.5f);
    EXPECT_THAT(told(), ElementsAre(PVSprite::BEGAN, PVSprite::ENDED, PVSprite::ENDED_INSIDE));
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 100));

    sprite->setPixelAble(false);
    press({60, 70});
    EXPECT_EQ(sprite->getBoundingBox().origin, Vec2(60, 70));
}

TEST_F(TouchableSpritesTest, AReleasedSpriteIsPushedBackWithinItsMargins) {
    PVSprite* sprite = place(PVSprite::create("solid.png"));
    sprite->setNeedAdjustPostion(true);
    sprite->setAdjustPosOffset(5, 0, 20, 0);
    press({100, 100});
    // The drag leaves the box's corner at (-50, 910). The release brings the left edge back to 20
    // beyond 0, and the top edge to 865 + 100 = 965, which is 5 beyond 960.
    moveTo({0, 960});
    release();
    EXPECT_EQ(sprite->getBoundingBox().origin, Vec2(-20, 865));
}

TEST_F(TouchableSpritesTest, ADragTellsOfEnteringNearingDroppingAndLeaving) {
    PVSprite* sprite = noteRects(place(PVSprite::create("solid.png")));
    sprite->addResponseRect({0, 800, 10, 10});
    sprite->addResponseRect({200, 0, 200, 200});
    sprite->setResponsCount(1);
    press({100, 100});
    // The box's left edge is at 199 for x 249 and on the rectangle's own edge, 200, for x 250.
    // With a count of 1, a response follows the second and the fourth inside, counted over both
    // drags.
    for (const float x : {200, 249, 250}) moveTo({x, 100});
    release();
    EXPECT_EQ(rects, "enter1 inside1 inside1 response1 inside1 close1 drop1 ");

    rects.clear();
    press({250, 100});
    for (const float x : {260, 401}) moveTo({x, 100});
    EXPECT_EQ(rects, "inside1 response1 leave1 away1 ");
}

TEST_F(TouchableSpritesTest, RectanglesCloseUpAndNeverHandOutANodeThatIsGone) {
    PVSprite* sprite = place(PVSprite::create("solid.png"));
    std::vector<Node*> nodes;
    for (const float side : {10, 20, 30, 30}) {
        sprite->addResponseRectByNode(
            nodes.emplace_back(show(ColorLayer::create({}, {side, side}))));
    }
    sprite->addResponseRect({0, 0, 10, 10});
    EXPECT_EQ(countLogged("This rect is already exist."), 1);

    // The ids after a removed one move down, so the third node takes id 1. Id 7 was never given
    // out, and removing it changes nothing.
    sprite->removeRectById(1);
    sprite->removeRectById(7);
    EXPECT_EQ(sprite->getRectNodeById(1), nodes[2]);
    EXPECT_EQ(sprite->getRectNodeById(2), nullptr);
    nodes[2]->removeFromParent();
    step();
    EXPECT_EQ(sprite->getRectNodeById(1), nullptr);
    // The rectangle outlives its node, and its right edge at x 30 belongs to it.
    EXPECT_EQ(sprite->isInRect({30, 15}), 1);
}

TEST_F(TouchableSpritesTest, IconsJumpToAnyTouchAndShareIt) {
    using Icon = MoveIconSprite;
    Icon* still = show(Icon::create("solid.png"));
    still->setDragAble(false);
    Icon* icon = noteRects(place(Icon::create("solid.png")));
    icon->addResponseRect({400, 400, 100, 100});
    press({300, 450});
    moveTo({450, 450});
    release();
    EXPECT_EQ(still->getPosition(), Vec2(300, 450));
    EXPECT_THAT(told(), ElementsAre(1, Icon::ENDED, Icon::ENDED_INSIDE));
    EXPECT_EQ(rects, "enter0 inside0 response0 drop0 ");
}

TEST_F(TouchableSpritesTest, AnArmatureTakesTouchesInItsRectangleAlone) {
    using A = PVArmature;
    EXPECT_FALSE(A::create("doll", {}));
    writeFile("doll.ExportJson",
              R"({"name": "doll", "bones": [{"name": "body", "displays": ["solid.png"]}]})");
    Armature::load("doll.ExportJson", "doll");
    A* doll = place(A::create("doll", {}));
    doll->setDebugMode(true);
    // The rectangle is measured from the armature's position, so it covers 200 to 250 by 100 to
    // 150, beside the picture.
    doll->setTouchRect({100, 0, 50, 50});
    EXPECT_TRUE(isNear(pixelAt({210, 110}), {180, 0, 0, 255}));

    tap({100, 100});
    press({210, 110});
    moveTo({300, 110});
    wait(0.4f);
    release();
    EXPECT_THAT(told(), ElementsAre(A::BEGAN, A::LONG_TOUCH, A::ENDED, A::ENDED_OUTSIDE));

    doll->setDragAble(true);
    doll->setNeedAdjustPostion(true);
    press({210, 110});
    moveTo({110, 130});
    release();
    EXPECT_THAT(told(), ElementsAre(A::BEGAN, A::MOVED, A::ENDED, A::ENDED_INSIDE));
    // The release alone does not push the armature back. adjustPostion() does, moving it by half
    // its width of 100 until its left edge is at 0.
    EXPECT_EQ(doll->getPosition(), Vec2(0, 120));
    doll->adjustPostion();
    EXPECT_EQ(doll->getPosition(), Vec2(50, 120));
}

}  // namespace
