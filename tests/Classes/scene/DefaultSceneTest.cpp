/*
 * Plays a small sheet of coloured cells as an animation and reads the colour on screen after each
 * frame.
 */
#include "Classes/scene/DefaultScene.h"

#include "engine/render/Image.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class DefaultSceneTest : public EngineTest {};

TEST_F(DefaultSceneTest, ASheetPlaysRowByRowAndStopsAtItsLastFrame) {
    constexpr int kCell = 20;
    const Rgba cells[2][2] = {{kRed, kGreen}, {kBlue, kRed}};
    Image sheet(2 * kCell, 2 * kCell);
    for (int index = 0; Rgba & pixel : sheet.getPixels()) {
        pixel = cells[index / sheet.getWidth() / kCell][index % sheet.getWidth() / kCell];
        ++index;
    }
    writePicture("sheet.png", sheet);

    show(DefaultScene::create())->playAnim(2, 2, 3, {100, 100}, "sheet.png", -1, 0.2f);
    // Samples fall mid-frame, at 0.1, 0.3, 0.5 and 0.7 seconds. The unused fourth cell is red, so
    // running past frame three would show.
    wait(0.1f);
    for (const Rgba expected : {kRed, kGreen, kBlue, kBlue}) {
        EXPECT_EQ(pixelAt({100, 100}), expected);
        wait(0.2f);
    }
}

}  // namespace
