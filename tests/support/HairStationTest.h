#pragma once

#include <array>

#include "Classes/scene/station/HairParts.h"
#include "framework/layers/ToolLayer.h"
#include "tests/support/GameTest.h"

/// Moves and looks for the tests of the style and dye stations, on top of `GameTest` or
/// `GameOnFrameTest`.
template <class Base>
class HairStationTest : public Base {
protected:
    /// A point on each section, from the first, at any length.
    static constexpr std::array<engine::Vec2, kHairSections> kOnSection{
        {{185, 640}, {128, 620}, {455, 640}, {512, 620}, {320, 790}}};

    /// Enters a station and waits until its strip can be used.
    void visit(const std::string& station) {
        this->play("model 1\n enter " + station + "\n wait 1.1");
    }

    /// Takes a tool ("PAGE INDEX") to a section and lifts the finger.
    void dropOn(const std::string& tool, int section) {
        const engine::Vec2 place = kOnSection.at(section - 1);
        this->play(engine::format("grab %s\n move %g %g\n up", tool.c_str(), place.x, place.y));
    }

    /// The same, and waits until the tool is home.
    void useOn(const std::string& tool, int section) {
        dropOn(tool, section);
        this->play("wait 1.4");
    }

    /// Rubs a tool over the head for long enough to change a braid or bun.
    void rubIn(const std::string& tool) {
        this->play("grab " + tool + "\n rub 250 600 400 750 90\n up\n wait 2.5");
    }

    /// Paints the crown with the dye station's highlight brush.
    void paintHighlights() { this->play("grab 3 2\n rub 220 780 420 780 30\n up\n wait 0.5"); }
    static constexpr engine::Rect kCrown{{240, 760}, {160, 40}};

    static _HairData section(int number) {
        return GameData::getInstance()->getStyleDataMap()[partBone(number)];
    }
    static Tool& tool(int page, int index) {
        return *findShown<ToolPageControl>()->getTool(page, index);
    }
    static engine::Armature& model() { return *findShown<ToolLayer>()->getModel(); }

    long timesHeard(const std::string& sound) const {
        return std::ranges::count(this->heard("sound"), sound);
    }
};
