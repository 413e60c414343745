/*
 * Drives a game session by script and keeps what it reports. The constructor builds the session
 * with a recorder for its events, then the script player on top of that session. play feeds the
 * player, heard reads the events back by kind, and the destructor fails the test if any of them
 * was a fault. Screenshots are read at design points, which lets one test use the same places on
 * frames of different sizes.
 */
#include "tests/support/GameTest.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/services/TQVisibleRect.h"
#include "framework/tools/GridView.h"
#include "framework/tools/IAPAdapter.h"
#include "playtest/Script.h"
#include "playtest/Session.h"

using namespace engine;

namespace {

/// A channel must differ by more than this for a person to notice.
constexpr int kPlainDifference = 12;

}  // namespace

Rgba GameTest::Screenshot::at(Vec2 designPoint) const {
    // Goes from design units to pixels, then turns y over because rows count from the top. With an
    // offset of (0, 20) and a scale of 2, the point (100, 60) becomes (50, 40), which is row 919
    // of a picture 960 high.
    const Vec2 pixel =
        (designPoint + TQVisibleRect::getDesignOffset()) / TQVisibleRect::getRealDesignScale();
    return image_->getPixel(static_cast<int>(pixel.x),
                            image_->getHeight() - 1 - static_cast<int>(pixel.y));
}

// Samples every second design unit both ways and ignores alpha. A channel gap of 12 does not
// count, but 13 does. The area must hold at least one sample, since their number divides the
// result.
double GameTest::Screenshot::changedShare(const Screenshot& other, const Rect& designArea) const {
    int changed = 0, all = 0;
    for (float y = designArea.minY(); y < designArea.maxY(); y += 2) {
        for (float x = designArea.minX(); x < designArea.maxX(); x += 2, ++all) {
            const Rgba a = at({x, y}), b = other.at({x, y});
            changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >
                       kPlainDifference;
        }
    }
    return static_cast<double>(changed) / all;
}

// Tells a blend of two pictures from something else: each middle colour should lie near the
// straight line between its first and last colours. From black to 200, 0, 0, a middle of 100, 30,
// 0 has a share of 0.5 and misses by 30, so it is off; 100, 20, 0 misses by 20 and is not.
double GameTest::shareOffTheWay(const Screenshot& first, const Screenshot& middle,
                                const Screenshot& last, const Rect& area) {
    constexpr float kMiss = 24;
    int off = 0, all = 0;
    for (float x = area.minX(); x < area.maxX(); x += 2) {
        for (float y = area.minY(); y < area.maxY(); y += 2, ++all) {
            const Rgba a = first.at({x, y}), m = middle.at({x, y}), b = last.at({x, y});
            const auto minus = [](Rgba p, Rgba q) {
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
            // Equal end colours leave no line to divide by, so the miss is then the distance from
            // that colour. The clamp makes overshooting either end count as a miss.
            const float share = length > 0 ? std::clamp(along / length, 0.0f, 1.0f) : 0;
            float miss = 0;
            for (int i = 0; i < 3; ++i) miss += std::pow(from[i] - share * way[i], 2.0f);
            off += std::sqrt(miss) > kMiss;
        }
    }
    return static_cast<double>(off) / all;
}

GameTest::GameTest(Size frame, unsigned seed) {
    const auto record = [this](double seconds, const char* kind,
                               const nlohmann::ordered_json& value) {
        // Strings are kept bare, since dump would put quotes around them and comparisons with
        // plain names would fail. Other values are kept as JSON text, which a test can parse
        // again.
        const Event& event = happened.emplace_back(
            Event{seconds, kind, value.is_string() ? value.get<std::string>() : value.dump()});
        if (event.kind == "missing" || event.value.starts_with("Assert failed")) {
            faults_.push_back(event.value);
        }
    };
    session_ = std::make_unique<Session>(
        Session::Options{.frame = frame, .seed = seed, .drawsFrames = false}, record);
    script_ = std::make_unique<Script>(*session_);
}

GameTest::~GameTest() {
    // Checked here so that every test on this fixture is covered without asking. It has to be an
    // EXPECT, as ASSERT returns a value and cannot be used in a destructor.
    EXPECT_THAT(faults_, testing::IsEmpty());
}

void GameTest::play(const std::string& script) {
    std::istringstream lines(script);
    script_->play(lines);
}

Rect GameTest::getViewport() const {
    return session_->getSimulation().getViewport();
}

GameTest::Screenshot GameTest::screenshot() {
    return Screenshot(session_->getSimulation().capture());
}

std::vector<std::string> GameTest::heard(const std::string& kind) const {
    std::vector<std::string> values;
    for (const Event& event : happened) {
        if (event.kind == kind) values.push_back(event.value);
    }
    return values;
}

std::vector<int> markedGridCells() {
    std::vector<int> marked;
    const GridView* grid = findShown<GridView>();
    // Items count from 1. With no grid on show the loop never starts, so the answer is empty, just
    // as for a grid with nothing marked.
    for (int item = 1; grid && item <= grid->getItemCount(); ++item) {
        const Node* mark = grid->getItemNode(item)->getChildByTag(IAPAdapter::kHighlightTag);
        if (mark && mark->isVisible()) marked.push_back(item);
    }
    return marked;
}
