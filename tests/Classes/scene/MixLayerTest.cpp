/*
 * Tests MixLayer through a bare subclass, using a skeleton, a layout and tables that the tests
 * write themselves. SetUp writes these files before it creates the layer, because the layer loads
 * them during its set-up. One test then follows table rows to places in the layout, and the other
 * follows a skin number to picture files.
 */
#include "Classes/scene/MixLayer.h"

#include "framework/tools/ToolManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Supplies the overrides with as little as possible: a model whose single bone x has two displays,
// which the skin test needs, and two steps that do nothing.
class Kitchen : public MixLayer {
    void initModel() override { model_ = Armature::load("pot.ExportJson", "pot"); }
    void replaceModel() override {}
    void preHideModel() override {}
};

class MixLayerTest : public EngineTest {
protected:
    void SetUp() override {
        writePicture("dot.png", 4, 4, kRed);
        writeFile(
            "pot.ExportJson",
            R"({"name": "pot", "bones": [{"name": "x", "displays": ["dot.png", "dot.png"]}]})");
        writeFile("kitchen.csb", R"({"children": [
            {"name": "a", "children": [{"position": [10, 0]}, {"position": [20, 0]}]},
            {"name": "b", "children": [{"position": [30, 0]}]}]})");
        kitchen = show(pooled(new Kitchen));
        kitchen->initWithCSBFile("kitchen.csb");
        ToolManager::getInstance()->registerManager(kitchen, 0);
    }

    Kitchen* kitchen = nullptr;
};

TEST_F(MixLayerTest, ToolsTakeThePlacesOfTheirLevelsAndRowsWithoutOneAreSkipped) {
    std::string table = "level,defaultImg,boneName\n";
    // Rows count from 1 and a new name starts a new level. Rows 1 and 2 fill both places of a; row
    // 3 takes the only place of b, so row 4 is dropped; row 5 names no node and is dropped too.
    // Row 6 opens level 3 and starts again at the first place of a, x 10.
    for (const char* level : {"a", "a", "b", "b", "nowhere", "a"}) {
        table += format("%s,dot.png,x\n", level);
    }
    writeFile("tools.csv", table);
    kitchen->loadTools("tools.csv");

    const struct {
        int level, row;
        float x;
    } placed[] = {{1, 1, 10}, {1, 2, 20}, {2, 3, 30}, {3, 6, 10}};
    for (const auto& [level, row, x] : placed) {
        const Tool* tool = kitchen->getTool(level, row);
        ASSERT_TRUE(tool) << row;
        EXPECT_EQ(tool->getPosition().x, x);
        EXPECT_TRUE(kitchen->toolIsInLevel(tool, level));
        EXPECT_EQ(tool->getToolBean().node, kitchen->getModel());
    }
    EXPECT_EQ(kitchen->getToolLevelIndex(kitchen->getTool(2, 3)), 2);
    // Fetched under level 3, this tool still reports 1, the level where the name a first occurs.
    EXPECT_EQ(kitchen->getToolLevelIndex(kitchen->getTool(3, 6)), 1);
    EXPECT_FALSE(kitchen->getTool(2, 4));
    EXPECT_FALSE(kitchen->getTool(0, 1));
    EXPECT_FALSE(kitchen->getTool(4, 1));

    kitchen->loadTools("absent.csv");
    EXPECT_EQ(countLogged("==== csv file is wrong ===="), 1);
}

TEST_F(MixLayerTest, ADisplayWithoutAPictureOfItsOwnTakesTheCommonOne) {
    // Display 0 finds its own picture 2_1.png, 10 wide. Display 1 has no 2_2.png and falls back to
    // 2.png, 20 wide. The unknown bone in the list must not stop x from being changed.
    writePicture("content/mixwater/x/2_1.png", 10, 10, kGreen);
    writePicture("content/mixwater/x/2.png", 20, 20, kBlue);
    kitchen->changeBoneSkinWithList({"absent", "x"}, 2);

    const Bone* bone = kitchen->getModel()->getBone("x");
    EXPECT_EQ(bone->getDisplayAt(0)->getContentSize().width, 10);
    EXPECT_EQ(bone->getDisplayAt(1)->getContentSize().width, 20);
    EXPECT_EQ(bone->getDisplayName(1), "content/mixwater/x/2.png");
    EXPECT_TRUE(missingFiles.empty());
}

}  // namespace
