/*
 * Measures where things stand on the screen in the stations: nothing may be drawn over the button
 * bar, the item grid must be whole and clear of the hair sections, and the tools of the make-up
 * strip must not touch. The helpers gather world boxes of nodes, and the tests compare these with
 * each other and with the visible area. Fixed design points are shifted by the design offset
 * first, since the boxes are in world coordinates.
 */
#include <algorithm>
#include <typeinfo>

#include "Classes/component/depends/UIButtonLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/services/TQVisibleRect.h"
#include "framework/tools/GridView.h"
#include "tests/support/HairStationTest.h"

using namespace engine;
using testing::IsEmpty;

namespace {

class StationLayoutTest : public HairStationTest<GameOnFrameTest> {
protected:
    /// The pictures drawn after the button bar whose boxes reach one of its buttons.
    static std::vector<std::string> picturesOverTheBar() {
        const Node* bar = findShown<UIButtonLayer>();
        // Returns a text instead of an empty list, so a missing bar fails the IsEmpty checks and
        // names the reason.
        if (!bar) return {"no button bar"};
        std::vector<Rect> buttons;
        for (const char* name : {"public_btn_list", "public_btn_home", "public_btn_map"}) {
            // Buttons that are not showing are left out, so a picture over their place does not
            // count.
            if (const Node* button = findShownNamed(name)) buttons.push_back(button->getWorldBox());
        }
        std::vector<std::string> found;
        bool pastBar = false;
        director().getRunningScene()->forEachInDrawOrder([&](Node& node) {
            // Nodes visited before the bar lie beneath it and cannot hide it. The bar's own nodes
            // only mark the point from which pictures count.
            if (node.isWithin(bar)) {
                pastBar = true;
                return;
            }
            if (!pastBar || !node.isShown() || !dynamic_cast<Sprite*>(&node) || isParticle(node))
                return;
            for (const Rect& button : buttons) {
                if (!node.getWorldBox().intersection(button).isEmpty()) {
                    found.push_back(typeid(node).name() + (" " + node.getName()));
                    // One entry for a picture is enough, even if it reaches several buttons.
                    return;
                }
            }
        });
        return found;
    }

    /// Sparkles come and go over anything.
    static bool isParticle(const Node& node) {
        return std::ranges::any_of(shownNodes<ParticleSystem>(), [&node](const Node* sparkles) {
            return node.isWithin(sparkles);
        });
    }

    static Rect visibleArea() { return {{}, director().getVisibleSize()}; }
    static Vec2 onScreen(Vec2 designPoint) {
        return designPoint + TQVisibleRect::getDesignOffset();
    }

    /// What a tool shows at rest.
    static Rect restingBox(const Tool& tool) {
        Rect box = tool.getNormalSprite()->getWorldBox();
        if (tool.getUseSprite()->isShown()) {
            const Rect held = tool.getUseSprite()->getWorldBox();
            // Taking in two opposite corners of the second box gives the union: 10 to 50 joined
            // with 40 to 90 becomes 10 to 90.
            box = box.including(held.origin).including({held.maxX(), held.maxY()});
        }
        return box;
    }
};

TEST_P(StationLayoutTest, NoPictureHidesTheButtonBarEvenUnderTheTallestHats) {
    play("model 1");
    for (const char* station : {"WashScene", "StyleScene", "ColorScene"}) {
        play(format("enter %s\n wait 1.5", station));
        EXPECT_THAT(picturesOverTheBar(), IsEmpty()) << station;
    }
    // The bunny ears and the sun hat.
    for (int hat : {4, 6}) {
        play(format("enter DecorateScene\n wait 1.5\n tool 3 1\n item %d\n wait 1", hat));
        EXPECT_THAT(picturesOverTheBar(), IsEmpty()) << "decoration, hat " << hat;
        // Goes on through the station's own tool rather than by a fresh entry, so the hat just
        // chosen is still worn in the make-up scene.
        play("tool 3 2\n until MakeUpScene\n wait 1.5");
        EXPECT_THAT(picturesOverTheBar(), IsEmpty()) << "make-up, hat " << hat;
        play("page 13\n wait 0.5");
        EXPECT_THAT(picturesOverTheBar(), IsEmpty()) << "make-up zoomed out, hat " << hat;
    }
}

TEST_P(StationLayoutTest, TheItemGridShowsWholeAndLeavesEverySectionFreeToTouch) {
    const struct {
        const char* station;
        const char* gridTool;
    } stations[] = {{"StyleScene", "2 2"},
                    {"ColorScene", "1 1"},
                    {"DecorateScene", "3 1"},
                    {"MakeUpScene", "1 1"}};
    for (const auto& [station, gridTool] : stations) {
        visit(station);
        play(format("tool %s\n wait 1", gridTool));
        const Node* panel = findShownNamed("make_item");
        // Stops here if the grid did not open, because both pointers are dereferenced below.
        ASSERT_TRUE(panel && findShown<GridView>()) << station;
        const Node& rack = *panel->getChildren().front();
        for (const Rect& box : {rack.getWorldBox(), findShown<GridView>()->getViewRect()}) {
            // A box equals its intersection with the screen only when it lies wholly inside: on a
            // screen 640 wide, 600 to 700 would shrink to 600 to 640.
            EXPECT_EQ(box.intersection(visibleArea()), box) << station;
            // These are the points where the other tests touch the hair; a grid over one of them
            // would take the touch meant for that section.
            for (Vec2 point : kOnSection) {
                EXPECT_FALSE(box.contains(onScreen(point))) << station << " at " << point.x;
            }
        }
    }
}

TEST_P(StationLayoutTest, EveryToolOfTheMakeUpStripStandsWholeOnScreenBesideTheNext) {
    // A phone's rounded corners and its case take this much off the screen's sides.
    constexpr float kEdgeClearance = 6;
    visit("MakeUpScene");
    const ToolPageControl& strip = *findShown<ToolPageControl>();
    for (int page = 1; page <= strip.getPageCount(); ++page) {
        play(format("page %d", page));
        // Starts at the left clearance, so the first tool is held against the screen's edge and
        // each later one against the right side of its neighbour.
        float lastRight = kEdgeClearance;
        // Tools count from 1, and the null returned past the last one ends the loop.
        for (int index = 1; const Tool* tool = strip.getTool(page, index); ++index) {
            const Rect box = restingBox(*tool);
            // Strictly greater, so boxes that merely touch fail as well.
            EXPECT_GT(box.minX(), lastRight) << "page " << page << ", tool " << index;
            lastRight = box.maxX();
        }
        EXPECT_LT(lastRight, visibleArea().maxX() - kEdgeClearance) << "page " << page;
    }
}

ON_EVERY_FRAME(StationLayoutTest);

}  // namespace
