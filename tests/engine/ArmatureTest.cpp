/*
 * Builds a small armature from JSON written by the fixture and checks where its displays stand,
 * how they are swapped and faded, and how movements run and report. Each test starts with a fresh
 * doll at (200, 300), and the expected boxes and pixels follow from that position plus the bone
 * positions and offsets in the JSON.
 */
#include "engine/armature/Armature.h"

#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ArmatureTest : public EngineTest {
protected:
    ArmatureTest() {
        writePicture("red.png", 40, 20, kRed);
        writePicture("blue.png", 40, 20, kBlue);
        writeFile("doll.ExportJson", R"({"name": "doll",
            "bones": [
              {"name": "hat", "z": 2, "position": [50, 0],
               "displays": [{"picture": "red.png", "offset": [0, 30]}, "blue.png"]},
              {"name": "feather", "parent": "hat", "z": 1, "position": [30, 30],
               "displays": ["blue.png"]},
              {"name": "bare"}],
            "movements": {
              "nod": {"bones": {"hat": {"move": [[0, [0, 0]], [0.5, [100, 0]]]}}},
              "blink": {"loop": true, "duration": 0.5,
                        "bones": {"hat": {"display": [[0, 0], [0.25, 1]]}}}}})");
        doll = show(Armature::load("doll.ExportJson", "doll"));
        doll->setPosition({200, 300});
        hat = doll->getBone("hat");
    }

    Armature* doll;
    Bone* hat;
};

TEST_F(ArmatureTest, DisplaysStandInPlaceBeforeAnyFrameAndAreDrawnByZ) {
    doll->setScale(2);
    // The hat's centre is the doll's position plus twice the bone's (50, 0) and the offset (0,
    // 30), which is (300, 360). The feather, centred on (360, 360), overlaps it from x = 320 to
    // 340, where the hat's higher z wins.
    EXPECT_EQ(hat->getDisplay()->getWorldBox(), Rect(260, 340, 80, 40));
    EXPECT_EQ(pixelAt({330, 360}), kRed);
    EXPECT_EQ(pixelAt({350, 360}), kBlue);

    RenderTexture* picture = RenderTexture::create(100, 100);
    picture->drawNode(*hat->getDisplay());
    // The display is drawn where it stands within the armature, without the doll's own position
    // and scale: it spans 30 to 70 across and 20 to 40 up, so this pixel lies just inside its
    // lower left corner. Image rows count from the top.
    EXPECT_EQ(picture->readImage()->getPixel(31, 100 - 22), kRed);
}

TEST_F(ArmatureTest, ABonesOpacityIsWrittenThroughSoThatItsDisplayCanFadeBackIn) {
    hat->setOpacity(0);
    EXPECT_EQ(pixelAt({240, 330}), kBare);
    // The fade runs on the display alone while the bone's opacity was last set to 0. It can show
    // only because that 0 was stored in the display and is not multiplied in again at drawing.
    animateDisplay(*hat->getDisplay(), fadeIn(0.2f));
    wait(0.3f);
    EXPECT_EQ(pixelAt({240, 330}), kRed);
    EXPECT_FALSE(hat->getDisplay()->isRunning());
}

TEST_F(ArmatureTest, PicturesAreSwappedInPlaceAndOneNodeServesTwoArmatures) {
    hat->changeDisplay(Bone::kNoDisplay);
    // An empty picture is refused with false, yet the hat's red display shows afterwards, although
    // no display was chosen just before.
    EXPECT_FALSE(hat->showPicture({}));
    EXPECT_EQ(pixelAt({240, 330}), kRed);
    EXPECT_TRUE(hat->showPicture(SpriteFrame::load("blue.png")));
    EXPECT_EQ(pixelAt({240, 330}), kBlue);

    // The sprite goes to the doll first and to the other armature second. Removing the first owner
    // must neither take the sprite from the second nor leave it at the old place.
    const Ref<Sprite> shared = Sprite::create("red.png");
    Armature* next = show(Armature::create("doll"));
    next->setPosition({400, 600});
    for (Armature* armature : {doll, next}) {
        armature->getBone("bare")->addDisplay(shared, 1);
        armature->getBone("bare")->changeDisplay(1);
    }
    doll->removeFromParent();
    step();
    EXPECT_EQ(shared->getWorldBox().centre(), Vec2(400, 600));
    EXPECT_EQ(pixelAt({400, 600}), kRed);
}

TEST_F(ArmatureTest, MovementsReportTheirCourseAndLeaveAloneWhatTheyHaveNoKeysFor) {
    // The doll is already built, so its movements have to play on without the manager's entry for
    // the file.
    armatureData().removeFile("doll.ExportJson");
    hat->setOpacity(99);
    std::vector<std::pair<std::string, MovementEvent>> reports;
    doll->setMovementCallback(
        [&](Armature* armature, MovementEvent event, const std::string& name) {
            reports.emplace_back(name, event);
            if (event == MovementEvent::Complete) armature->play("blink");
            if (event == MovementEvent::LoopComplete) armature->setMovementCallback({});
        });
    EXPECT_FALSE(doll->play("dance"));
    // Movements are numbered in the order of the file: index 0 is "nod", though "blink" sorts
    // before it.
    doll->playIndex(0);
    wait(0.6f);
    // The feather rests at x = 280 and follows its parent's move of 100. At 0.6 s "blink" is
    // already playing, and having no move keys it leaves the hat where "nod" ended.
    EXPECT_TRUE(isNear(doll->getDisplay("feather")->getWorldBox().centre(), {380, 330}));
    EXPECT_EQ(hat->getDisplay()->getOpacity(), 99);
    // "blink" is now about 1.35 s old, 0.35 s into its third round and past the key at 0.25 s that
    // shows display 1. The second round went unreported because the callback removed itself after
    // the first.
    wait(1.25f);
    EXPECT_EQ(hat->getDisplayIndex(), 1);
    using enum MovementEvent;
    EXPECT_EQ(reports,
              (decltype(reports){
                  {"nod", Start}, {"nod", Complete}, {"blink", Start}, {"blink", LoopComplete}}));
}

TEST_F(ArmatureTest, DamagedFilesAreReportedAndGiveNoArmature) {
    // In turn: nothing at all, bytes that are no JSON, a bone that is its own parent, and a
    // movement for a bone that does not exist.
    for (const char* content :
         {"", "\xff\x01", R"({"name": "x", "bones": [{"name": "a", "parent": "a"}]})",
          R"({"name": "x", "bones": [], "movements": {"m": {"bones": {"gone": {}}}}})"}) {
        missingFiles.clear();
        writeFile("x.ExportJson", content);
        EXPECT_EQ(Armature::load("x.ExportJson", "x"), nullptr) << content;
        EXPECT_EQ(missingFiles, std::vector<std::string>{"x.ExportJson"}) << content;
    }
}

}  // namespace
