/*
 * Checks the helper's scale, screen lock, random draws, delayed calls, pictures and skins through
 * what can be seen from outside: touches that arrive, pixels on the screen or in saved files, and
 * log lines. The helper is a single shared instance, while the fixture supplies the screen and
 * reads back the pictures it writes.
 */
#include "Classes/component/depends/GameHelper.h"

#include "engine/armature/Armature.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/ColorLayer.h"
#include "framework/services/TQVisibleRect.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class GameHelperTest : public EngineTest {
protected:
    // A 640 x 960 design on a 768 x 1024 frame fills the height, which makes the visible width 768
    // * 960 / 1024 = 720.
    GameHelperTest() : EngineTest({768, 1024}) { TQVisibleRect::setupVisibleRect(640, 960); }

    /// Red over the top half of the 720 x 960 screen.
    Node* redTop() {
        Node* half = ColorLayer::create(kRed, {720, 480});
        half->setPosition({0, 480});
        return half;
    }
    static Ref<Image> written(const char* name) {
        return Image::load(files().getWritablePath() + name);
    }

    GameHelper* helper = GameHelper::getInstance();
};

TEST_F(GameHelperTest, TheScaleFitsABackgroundToTheScreensHeight) {
    EXPECT_NEAR(helper->getScale(), 0.845f, 0.001f);
}

TEST_F(GameHelperTest, OneUnlockUndoesAnyNumberOfLocks) {
    int touches = 0;
    show(Node::create(), 10000)->addTouchListener({.onBegan = [&](const Touch&) {
        return ++touches;
    }});
    // An unlock with no lock before it must leave the screen working. Locks are not counted, so
    // the single unlock below lifts both.
    helper->unLockScreen();
    helper->lockScreen();
    helper->lockScreen();
    tap({100, 100});
    EXPECT_EQ(touches, 0);
    helper->unLockScreen();
    tap({100, 100});
    EXPECT_EQ(touches, 1);
}

TEST_F(GameHelperTest, DrawsStayInRangeAndNeverRepeat) {
    // `last` starts at 0, so the very first draw may not be 0 either.
    for (int draw = 0, last = 0; draw < 200; ++draw) {
        const int drawn = helper->getRandNum(5);
        ASSERT_TRUE(drawn >= 0 && drawn < 5 && drawn != last) << drawn;
        last = drawn;
    }
    // With one number or none to choose from, 0 is the answer even when it repeats.
    EXPECT_EQ(helper->getRandNum(1), 0);
    EXPECT_EQ(helper->getRandNum(0), 0);
}

TEST_F(GameHelperTest, DelayedCallsDoNotReplaceEachOther) {
    int calls = 0;
    // Both calls fall due at the same time; if the second replaced the first, the count would be
    // 1.
    for (int call = 0; call < 2; ++call) helper->delayToDo(0.2f, [&](float) { ++calls; });
    wait(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(GameHelperTest, APhotoIsSavedUprightBesideTheEarlierOnesAndShown) {
    ASSERT_TRUE(helper->takePhoto({redTop()}, {100, 100}, false, show(Layer::create())));
    // The photo is shown around the screen's centre at y = 480, so 30 above it is red and 30 below
    // it shows the bare screen.
    EXPECT_EQ(pixelAt({360, 510}), kRed);
    EXPECT_EQ(pixelAt({360, 450}), kBare);
    helper->takePhoto({redTop()}, {100, 100}, true, nullptr);

    const Ref<Image> first = written("Splash_1.png");
    const Ref<Image> fitted = written("Splash_2.png");
    ASSERT_TRUE(first && fitted);
    // Image rows count from the top: row 45 lies in the red upper half and row 55 in the empty,
    // transparent lower half. A picture saved upside down would swap them.
    EXPECT_EQ(first->getPixel(50, 45), kRed);
    EXPECT_EQ(first->getPixel(50, 55).a, 0);
    EXPECT_EQ(fitted->getWidth(), 720);
    EXPECT_EQ(countLogged("Save Successfully!"), 2);
}

TEST_F(GameHelperTest, AnEmailCarriesAnOpaquePicture) {
    helper->sendEmail(redTop(), {100, 100});
    const Ref<Image> picture = written("Splash.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPixel(50, 45), kRed);
    // The same spot is transparent in a saved photo, but must be opaque here.
    EXPECT_EQ(picture->getPixel(50, 55).a, 255);
    EXPECT_EQ(countLogged("Splash.png"), 1);
}

TEST_F(GameHelperTest, AFolderThatCannotBeWrittenFailsTheSaveAndSendsNothing) {
    writeFile("plain_file", "x");
    // A plain file can't hold other files, so every write below this path fails.
    files().setWritablePath(files().resolve("plain_file"));
    helper->takePhoto({redTop()}, {100, 100}, false, nullptr);
    helper->sendEmail(redTop(), {100, 100});
    EXPECT_EQ(countLogged("Save Failed!"), 1);
    EXPECT_EQ(countLogged("E-mail"), 0);
}

TEST_F(GameHelperTest, AScaledSpriteBecomesABonesSkin) {
    writePicture("red.png", 40, 20, kRed);
    writeFile("doll.ExportJson",
              R"({"name": "doll", "bones": [{"name": "hat", "position": [40, 80]}]})");
    Armature* doll = Armature::load("doll.ExportJson", "doll");
    Sprite* skin = helper->getScaleSprite(Sprite::create("red.png"), 0.5f);
    EXPECT_EQ(skin->getContentSize(), Size(20, 10));
    // A bone that doesn't exist must be passed over without harm.
    helper->changeSkinWithScale(doll, "no such bone", skin, 2);
    helper->changeSkinWithScale(doll, "hat", skin, 0.25f);
    EXPECT_EQ(doll->getDisplay("hat"), skin);
    // The bone's position times 1 - 0.25: 40 * 0.75 = 30 and 80 * 0.75 = 60.
    EXPECT_EQ(skin->getPosition(), Vec2(30, 60));
}

}  // namespace
