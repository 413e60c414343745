/*
 * Loads layouts from JSON text written to a scratch test.csb and checks where the nodes end up as
 * the root is resized, its widgets' margins change or its timeline runs. Each test goes through
 * load(), which writes the file, loads it and puts the result in the scene, and then looks nodes
 * up by name. Expected positions follow from a 640 by 960 root. The last test leaves the scratch
 * files and loads every layout of the real package.
 */
#include "engine/ui/Layout.h"

#include <filesystem>

#include "engine/files/FileSystem.h"
#include "engine/ui/ImageView.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The clip "in" brings the box down from 200 above its place over one second, and "blink" hides it
// from 0.1 to 0.25 of its half second. Naming "in" as the start poses the box at that clip's first
// key as soon as it is loaded.
constexpr const char* kAnimated = R"({
  "start": "in",
  "children": [{"name": "box", "position": [100, 900], "from": "top"}],
  "timelines": {
    "in": {"nodes": {"box": {"offset": [[0, [0, 200]], [1, [0, 0], "linear"]]}}},
    "blink": {"duration": 0.5, "nodes": {"box": {"visible": [[0.1, false], [0.25, true]]}}}
  }})";

class LayoutTest : public EngineTest {
protected:
    // Returns null when the layout cannot be loaded, which the damaged-file test relies on.
    Layout* load(const std::string& text) {
        writeFile("test.csb", text);
        return show(Layout::load("test.csb"));
    }
    // Dereferences the search result unchecked, so the name must exist in the scene.
    Node& node(const char* name) { return *scene().findDescendant(name); }
};

// The root grows by 100 by 200. A node without a share or "from" keeps its distance to the centre
// and moves by half of that, to (150, 300), while one tied to the top right moves by all of it.
// "inner" stays because its parent has not changed size.
TEST_F(LayoutTest, PlacesNodesAgainWhenTheRootIsResized) {
    Layout* layout = load(R"({"children": [
      // Comments are allowed.
      {"name": "centred", "position": [100, 200], "children": [{"name": "inner", "position": [5, 6]}]},
      {"name": "corner", "position": [600, 900], "from": "top right"},
      {"name": "strip", "type": "panel", "share": [0, 0], "sizeShare": [1, 0], "size": [0, 50],
       "children": [{"name": "middle", "share": [0.5, 1], "position": [0, -10]}]}]})");
    EXPECT_EQ(node("corner").getPosition(), Vec2(600, 900));

    layout->setContentSize({740, 1160});
    EXPECT_EQ(node("centred").getPosition(), Vec2(150, 300));
    EXPECT_EQ(node("inner").getPosition(), Vec2(5, 6));
    EXPECT_EQ(node("corner").getPosition(), Vec2(700, 1100));
    // The strip is now 740 wide and still 50 high, so half its width is 370 and 10 below its top
    // is 40.
    EXPECT_EQ(node("middle").getPosition(), Vec2(370, 40));
}

// Margins read left, top, right, bottom. From the top at 960, "a" starts at 960 - 5 - 20 = 935,
// and "b" at 935 - 7 - 20 = 908.
TEST_F(LayoutTest, AColumnLinesItsWidgetsUpInsideTheirMargins) {
    load(R"({"arrange": "column", "children": [
      {"name": "a", "type": "image", "size": [40, 20], "margin": [10, 5, 0, 7]},
      {"name": "b", "type": "image", "size": [40, 20]}]})");
    EXPECT_EQ(node("a").getBoundingBox(), Rect(10, 935, 40, 20));
    EXPECT_EQ(node("b").getBoundingBox(), Rect(0, 908, 40, 20));
    EXPECT_FALSE(static_cast<Widget&>(node("b")).getMargin());

    // Without the margin "a" drops its gaps above and below, so "b" rises to 960 - 20 - 20 = 920
    // with no frame stepped in between.
    static_cast<Widget&>(node("a")).setMargin({});
    EXPECT_EQ(node("b").getBoundingBox(), Rect(0, 920, 40, 20));
}

TEST_F(LayoutTest, ADamagedFileIsReportedButAMissingPictureLeavesTheRest) {
    for (const char* damaged : {
             "",
             "[1, 2]",
             R"({"children": [{"type": "sprite")",
             R"({"children": [{"type": "lamp"}]})",
             R"({"children": [{"position": "here"}]})",
             R"({"timelines": {"in": {"nodes": {"nobody": {}}}}})",
         }) {
        // The list grows with each failed load, so it is emptied to make the comparison below
        // about this text alone.
        missingFiles.clear();
        EXPECT_EQ(load(damaged), nullptr) << damaged;
        EXPECT_EQ(missingFiles, std::vector<std::string>{"test.csb"}) << damaged;
    }
    // A picture that cannot be found costs neither its sprite nor the children below it.
    ASSERT_TRUE(load(R"({"children": [{"type": "sprite", "image": "gone.png", "children": [
      {"type": "image", "name": "kept", "image": "gone.png"}]}]})"));
    EXPECT_TRUE(scene().findDescendant<ImageView>("kept"));
}

// Offsets are added to the place the layout gives a node, so a resize during a clip must move the
// place and keep the offset.
TEST_F(LayoutTest, ATimelineMovesNodesRelativeToTheirPlaces) {
    Layout* layout = load(kAnimated);
    Timeline* timeline = layout->getTimeline();
    EXPECT_EQ(node("box").getPosition(), Vec2(100, 1100));

    timeline->play("in");
    wait(0.5f);
    // The root is 100 taller, so the place is now 1000, and half of the 200 offset is left: 1100
    // again.
    layout->setContentSize({640, 1060});
    EXPECT_TRUE(isNear(node("box").getPosition(), {100, 1100}));
    EXPECT_TRUE(timeline->isPlaying());
    wait(0.5f);
    EXPECT_TRUE(isNear(node("box").getPosition(), {100, 1000}));
    EXPECT_FALSE(timeline->isPlaying());

    // Replays the last clip without naming it. Pausing at the start then holds the full offset,
    // 1000 + 200, however long the test waits.
    timeline->playFromStart();
    timeline->pauseAtStart();
    wait(0.5f);
    EXPECT_TRUE(isNear(node("box").getPosition(), {100, 1200}));
}

// Starting "blink" must first put the box at the end of "in", or it would stay stranded partway
// down.
TEST_F(LayoutTest, AnInterruptedClipJumpsToItsEndWithoutTheCallback) {
    Timeline* timeline = load(kAnimated)->getTimeline();
    int ends = 0;
    timeline->setLastFrameCallback([&] { ++ends; });
    timeline->play("in");
    wait(0.2f);
    timeline->play("blink", true);
    EXPECT_TRUE(isNear(node("box").getPosition(), {100, 900}));
    // The looping half-second clip ends at 0.5 and 1.0, which gives both calls, so the interrupted
    // "in" added none. The third round is then at 0.1, where the box is hidden.
    wait(1.1f);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(node("box").isVisible());
}

TEST_F(LayoutTest, TheLastFrameCallbackComesForAnUnknownClipAndMayReplaceItselfAndPlayOn) {
    Timeline* timeline = load(kAnimated)->getTimeline();
    timeline->setLastFrameCallback([timeline] {
        // Replacing the callback from inside itself would destroy the running closure, and the
        // pointer the next line reads, unless the timeline keeps it alive through the call.
        timeline->setLastFrameCallback({});
        timeline->play("in");
    });
    timeline->play("no such clip");
    wait(1.1f);
    EXPECT_TRUE(isNear(node("box").getPosition(), {100, 900}));
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(LayoutTest, EveryLayoutOfThePackageLoadsWithAllItsFiles) {
    useRealPackage();
    const auto package =
        std::filesystem::path(files().resolve("ui/popup.csb")).parent_path().parent_path();
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(package)) {
        if (entry.path().extension() != ".csb") continue;
        EXPECT_TRUE(Layout::load(entry.path())) << testing::PrintToString(logLines);
        ++count;
    }
    // Without this a wrong folder with no layouts in it would pass.
    EXPECT_GT(count, 0);
    EXPECT_EQ(missingFiles, std::vector<std::string>{});
}

}  // namespace
