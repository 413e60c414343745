/*
 * Picks sections of hair by the colour of a mask under the finger, and checks the mask that is
 * rebuilt after a cut. The picker starts with a mask from a file, reads the section from its red
 * byte, and darkens and reports that section. A stroke with the cutting tool draws a new mask a
 * little later and leaves it in GameData, from where it can be handed to other pickers. World
 * points are 64 to the right of the design area, so x is shifted before the mask is read.
 */
#include "Classes/component/effect/MyLogic/HairPicker.h"

#include <filesystem>

#include "Classes/component/effect/MyLogic/HairMask.h"
#include "Classes/frame/GameData.h"
#include "engine/files/FileSystem.h"
#include "tests/Classes/component/effect/MyLogic/LogicTest.h"

using namespace engine;

namespace {

/// On a wide screen, where the design area begins at x = 64. The first mask has section 1 in the
/// left half of the design area and section 2 in the top right; the model's two sections are
/// squares round (347, 432) and (340, 462) of the world.
class HairPickerTest : public LogicTest {
protected:
    // At column 370 - 64 = 306, just left of the border at 320. Without the shift it would fall in
    // the right half, which is empty at this height.
    static constexpr Vec2 kOnFirst{370, 300};
    static constexpr Vec2 kOnSecond{400, 700};
    static constexpr Vec2 kOnNone{400, 300};

    HairPickerTest() : LogicTest({768, 960}) {
        Image mask(640, 960);
        for (int i = 0; i < 640 * 960; ++i) {
            mask.getPixels()[i] = {toByte(i % 640 < 320 ? 10 : i / 640 < 480 ? 60 : 0), 0, 0, 255};
        }
        writePicture("bg/mask.png", mask);
        showModel(R"({"name": "chushi_1_1", "position": [-37, -48], "displays": ["red.png"]},
                     {"name": "chushi_1_2", "position": [-44, -18], "displays": ["blue.png"]})");
    }

    Tool* addPicker(const std::string& logic) {
        // The braces hold a prefix here, which stands for both sections of the model.
        return addTool(logic, {.boneName = "{chushi_1_}"});
    }
    std::string pick(Tool* tool, Vec2 point) {
        // Drops what earlier touches reported, so that the first entry is the "begin" of this one.
        takeReports();
        beginUse(tool, point);
        release();
        return takeReports().front();
    }
};

TEST(HairMask, TheRedByteAloneNamesTheSection) {
    // The bounds matter most: 0 is no section, 1 to 15 is the first, and 16 already belongs to the
    // second. The other three bytes are 9 throughout and must not count.
    const std::pair<int, const char*> sections[] = {{0, ""},
                                                    {1, "chushi_1_1"},
                                                    {15, "chushi_1_1"},
                                                    {16, "chushi_1_2"},
                                                    {60, "chushi_1_2"},
                                                    {120, "chushi_1_3"},
                                                    {180, "chushi_1_4"},
                                                    {255, "chushi_1_5"}};
    for (const auto& [red, section] : sections) {
        EXPECT_EQ(HairPicker::getBoneOfHair({toByte(red), 9, 9, 9}), section) << red;
    }
}

TEST_F(HairPickerTest, DarkensAndReportsTheSectionUnderTheToolInTheCentredDesignArea) {
    // A colour of its own shows that leaving a section restores what it had and not plain white.
    model->getBone("chushi_1_1")->setColor({200, 100, 50});
    beginUse(addPicker("MyLogic_7_tool"), kOnNone);
    moveTo(kOnFirst);
    EXPECT_EQ(opacityOf("chushi_1_1"), 150);
    moveTo(kOnNone);
    moveTo(kOnSecond);
    EXPECT_EQ(opacityOf("chushi_1_1"), 255);
    EXPECT_EQ(model->getDisplay("chushi_1_1")->getColor(), (Rgb{200, 100, 50}));
    EXPECT_EQ(model->getDisplay("chushi_1_2")->getColor(), (Rgb{80, 70, 80}));
    release();
    // y 500 is above the first section, whose top is at 482, so this sees the second one, back in
    // its own colour.
    EXPECT_EQ(pixelAt({340, 500}), kBlue);
    EXPECT_EQ(takeReports(),
              (Reports{"begin ", "move chushi_1_1", "move chushi_1_2", "done chushi_1_2"}));
    wait(1);
    // This tool picks without cutting, so no new mask is made for it.
    EXPECT_EQ(GameData::getInstance()->getPixelMask(), nullptr);
}

TEST_F(HairPickerTest, AStrokeRebuildsTheMaskFromTheHairAsItThenIs) {
    Tool* scissors = addPicker("MyLogic_7");
    Tool* iron = addPicker("MyLogic_7_tool");
    pick(scissors, kOnFirst);
    // Nearly clear, with an alpha of 3, yet it has to be solid in the mask. It is shown after the
    // stroke, so the mask has to be drawn from the hair at the later moment.
    writePicture("short.png", 100, 40, {0, 0, 0, 3});
    model->getBone("chushi_1_1")->showPicture(SpriteFrame::load("short.png"));
    wait(0.8f);
    EXPECT_EQ(GameData::getInstance()->getPixelMask(), nullptr);
    wait(0.1f);
    Image* mask = GameData::getInstance()->getPixelMask();
    ASSERT_NE(mask, nullptr);
    // World x 340 is column 340 - 64 = 276, and rows count down from the top of a mask 1136 high.
    EXPECT_EQ(mask->getPixel(276, 1136 - 500), (Rgba{60, 200, 61, 255}));

    // The other tool still reads the file, where column 276 is in the first section, until it is
    // given the new mask.
    EXPECT_EQ(pick(iron, {340, 500}), "begin chushi_1_1");
    logicOf<HairPicker>(iron).updateMask(mask);
    // Comes after the mask has been handed over, because the pointer above holds nothing itself.
    // The picks below show that both tools keep the mask without GameData.
    GameData::getInstance()->clearMask();
    for (Tool* tool : {iron, scissors}) {
        EXPECT_EQ(pick(tool, {340, 500}), "begin chushi_1_2");
        EXPECT_EQ(pick(tool, {340, 440}), "begin chushi_1_1");
        // The first section now reaches from 412 to 452 and the second from 412 to 512, so 400 is
        // below both. The old picture began at 382 and would still have been hit.
        EXPECT_EQ(pick(tool, {340, 400}), "begin ");
    }
}

TEST_F(HairPickerTest, EachRebuiltMaskReadsBackAsDrawnPixelForPixel) {
    writePicture("short.png", 100, 40, kRed);
    // Each section is its picture round its origin, the first over the second; the rest is clear.
    const auto countWrongPixels = [](const Image& mask, float firstHalfHeight) {
        int wrong = 0;
        for (int row = 0; row < mask.getHeight(); ++row) {
            for (int column = 0; column < mask.getWidth(); ++column) {
                // The centre of the pixel, with y turned to count upwards as in the world.
                const Vec2 point{column + 0.5f, 1136 - row - 0.5f};
                Rgba expected;
                // The second section is tested first, so that the first overwrites it where the
                // two overlap.
                for (const int index : {1, 0}) {
                    const MaskSection& section = kMaskSections[index];
                    const Vec2 offset = point - section.origin;
                    const float halfHeight = index == 0 ? firstHalfHeight : 50;
                    if (std::abs(offset.x) < 50 && std::abs(offset.y) < halfHeight) {
                        expected = {section.maskColor.r, section.maskColor.g, section.maskColor.b,
                                    255};
                    }
                }
                if (mask.getPixel(column, row) != expected) ++wrong;
            }
        }
        return wrong;
    };
    Ref<Image> first = buildHairMask(*model);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getWidth(), 768);
    ASSERT_EQ(first->getHeight(), 1136);
    EXPECT_EQ(countWrongPixels(*first, 50), 0);

    // A rebuild shows nothing of the last, and changes no mask that is still held.
    model->getBone("chushi_1_1")->showPicture(SpriteFrame::load("short.png"));
    const Ref<Image> second = buildHairMask(*model);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(countWrongPixels(*second, 20), 0);
    EXPECT_EQ(countWrongPixels(*first, 50), 0);

    // Letting go of one mask while another is held lets the next build show that it leaves the
    // held one alone.
    first = nullptr;
    model->getBone("chushi_1_1")->showPicture(SpriteFrame::load("red.png"));
    const Ref<Image> third = buildHairMask(*model);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(countWrongPixels(*third, 50), 0);
    EXPECT_EQ(countWrongPixels(*second, 20), 0);
}

TEST_F(HairPickerTest, AFailedOrOrphanedRebuildChangesNothing) {
    const std::string scratchFile = files().getWritablePath() + "testtttt.png";
    // A folder that is not empty, under the name of the scratch file, makes writing that file
    // fail.
    std::filesystem::create_directories(scratchFile + "/in the way");
    Tool* scissors = addPicker("MyLogic_7");
    pick(scissors, kOnFirst);
    wait(1);
    // The old mask still serves after the failure. This stroke also starts the rebuild that is
    // orphaned below.
    EXPECT_EQ(pick(scissors, kOnFirst), "begin chushi_1_1");

    // Clears the way first, so that the missing mask below is due to the removed tool and not to a
    // failed write.
    std::filesystem::remove_all(scratchFile);
    scissors->removeFromParent();
    wait(1);
    EXPECT_EQ(GameData::getInstance()->getPixelMask(), nullptr);

    writeFile("bg/mask.png", "noise");
    // A mask that can't be read gives no section, but the touch is still reported.
    EXPECT_EQ(pick(addPicker("MyLogic_7"), kOnFirst), "begin ");
}

}  // namespace
