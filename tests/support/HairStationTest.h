#pragma once

#include <algorithm>
#include <array>
#include <cmath>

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

    /// The share of an area in which the middle picture is no blend of the first and the last:
    /// where something else, such as the room behind, shows through.
    static double shareOffTheWay(const GameTest::Screenshot& first,
                                 const GameTest::Screenshot& middle,
                                 const GameTest::Screenshot& last, const engine::Rect& area) {
        int off = 0, all = 0;
        for (float x = area.origin.x; x < area.origin.x + area.size.width; x += 2) {
            for (float y = area.origin.y; y < area.origin.y + area.size.height; y += 2) {
                const engine::Rgba a = first.at({x, y}), m = middle.at({x, y}), b = last.at({x, y});
                const auto minus = [](engine::Rgba p, engine::Rgba q) {
                    return std::array<float, 3>{static_cast<float>(p.r - q.r),
                                                static_cast<float>(p.g - q.g),
                                                static_cast<float>(p.b - q.b)};
                };
                const auto way = minus(b, a), from = minus(m, a);
                float along = 0, length = 0;
                for (int i = 0; i < 3; ++i) {
                    along += way[i] * from[i];
                    length += way[i] * way[i];
                }
                const float share = length > 0 ? std::clamp(along / length, 0.0f, 1.0f) : 0;
                float miss = 0;
                for (int i = 0; i < 3; ++i) miss += std::pow(from[i] - share * way[i], 2.0f);
                off += std::sqrt(miss) > 24;
                ++all;
            }
        }
        return static_cast<double>(off) / all;
    }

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
