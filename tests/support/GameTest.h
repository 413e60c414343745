#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "playtest/Finger.h"
#include "playtest/Inspection.h"
#include "tests/support/EngineTest.h"

class Script;
class Session;

/// The screens that the game is checked on: the design's own, a tall phone and a tablet.
inline const std::vector<engine::Size> kFrames{{640, 960}, {1080, 1920}, {768, 1024}};

/// The whole game with its real package, played from its splash by the commands of
/// docs/playtest.md. Frames are drawn only for `screenshot`. The test fails at its end if a file
/// was missing or an assertion failed.
class GameTest : public testing::Test {
protected:
    /// The screen at one moment, read in design points.
    class Screenshot {
    public:
        explicit Screenshot(engine::Ref<engine::Image> image) : image_(std::move(image)) {}

        const engine::Image& getImage() const { return *image_; }
        engine::Rgba at(engine::Vec2 designPoint) const;
        /// The share, from 0 to 1, of a design rectangle that looks plainly different in the other.
        double changedShare(const Screenshot& other, const engine::Rect& designArea) const;

    private:
        engine::Ref<engine::Image> image_;
    };

    struct Event {
        double seconds;
        std::string kind;
        /// A text as it stands; any other value as JSON.
        std::string value;
    };

    explicit GameTest(engine::Size frame = {640, 960}, unsigned seed = 1);
    ~GameTest() override;

    /// Plays lines of a script. A command that fails ends the test.
    void play(const std::string& script);
    Screenshot screenshot();
    /// The share of an area in which the middle picture is no blend of the first and the last:
    /// where something else, such as the room behind, shows through.
    static double shareOffTheWay(const Screenshot& first, const Screenshot& middle,
                                 const Screenshot& last, const engine::Rect& area);
    /// Where the frame lies in the window, in pixels.
    engine::Rect getViewport() const;
    /// A finger besides the script's. It takes world points.
    Finger secondFinger() { return Finger(*session_, 1); }
    /// The values of the events of one kind ("sound", "scene", ...) so far, in order.
    std::vector<std::string> heard(const std::string& kind) const;

    /// All that has happened; clear it to listen afresh.
    std::vector<Event> happened;

private:
    std::vector<std::string> faults_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Script> script_;
};

/// A `GameTest` for `TEST_P`, run once on each frame by `ON_EVERY_FRAME(Suite)`.
/// The items, from 1, that the grid on screen marks as chosen.
std::vector<int> markedGridCells();

class GameOnFrameTest : public testing::WithParamInterface<engine::Size>, public GameTest {
protected:
    GameOnFrameTest() : GameTest(GetParam()) {}
};

#define ON_EVERY_FRAME(Suite)                                     \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(kFrames), \
                             [](const auto& info) { return testing::PrintToString(info.param); })
