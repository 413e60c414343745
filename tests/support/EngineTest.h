#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "playtest/Simulation.h"

namespace engine {

std::ostream& operator<<(std::ostream& out, Vec2 point);
std::ostream& operator<<(std::ostream& out, Size size);
std::ostream& operator<<(std::ostream& out, const Rect& rect);
std::ostream& operator<<(std::ostream& out, Rgba color);

}  // namespace engine

inline constexpr engine::Rgba kRed{255, 0, 0, 255};
inline constexpr engine::Rgba kGreen{0, 255, 0, 255};
inline constexpr engine::Rgba kBlue{0, 0, 255, 255};
/// What the screen shows where nothing is drawn.
inline constexpr engine::Rgba kBare{0, 0, 0, 255};

/// A quarter of a second of silence, as an MP3 file.
std::string silentMp3(int frames = 10);

testing::AssertionResult isNear(engine::Vec2 actual, engine::Vec2 expected, float within = 0.01f);
testing::AssertionResult isNear(engine::Rgba actual, engine::Rgba expected, int within = 2);

/// The real engine, off screen, with an empty scene running and a package that holds only what the
/// test writes into it. Every test has a process of its own, so singletons start fresh.
///
/// What `create` returns lives to the end of the next step unless it has a parent or a `Ref`.
class EngineTest : public testing::Test {
protected:
    explicit EngineTest(engine::Size frame = {640, 960});
    ~EngineTest() override;
    /// Cancels the fingers that are left down, while what their handlers use is still there.
    void TearDown() override;

    /// Looks names up in the game's own package instead.
    void useRealPackage();
    void writeFile(const std::string& name, const std::string& content);
    void writePicture(const std::string& name, const engine::Image& image);
    void writePicture(const std::string& name, int width, int height, engine::Rgba fill);
    /// A moment of silence under that name.
    void writeSound(const std::string& name);

    /// The running scene.
    engine::Scene& scene();
    /// Adds a node to the running scene and returns it.
    template <class T>
    T* show(T* node, int z = 0) {
        scene().addChild(node, z);
        return node;
    }

    void step(int frames = 1);
    void wait(float seconds);
    // Each of these takes one step. Places are world points.
    void press(engine::Vec2 place, int finger = 0);
    void moveTo(engine::Vec2 place, int finger = 0);
    void release(int finger = 0);
    void cancel(int finger = 0);
    void pressBackKey();
    void tap(engine::Vec2 place);
    /// Moves the finger that is down in that many equal moves.
    void glideTo(engine::Vec2 place, int moves, int finger = 0);

    /// Draws the screen and reads the pixel at a world point.
    engine::Rgba pixelAt(engine::Vec2 place);
    /// Draws the screen and reads all of it, its top row first.
    engine::Ref<engine::Image> capture();
    /// How many log lines, of any kind, hold the text.
    int countLogged(const std::string& text) const;

    std::vector<std::string> logLines;
    std::vector<std::string> missingFiles;
    /// The effects and the music that have started, in order.
    std::vector<std::string> sounds;

private:
    void touch(engine::TouchPhase phase, engine::Vec2 place, int finger);
    std::string preparePath(const std::string& name);

    TemporaryFolder package_;
    std::optional<Simulation> simulation_;
    std::map<int, engine::Vec2> fingers_;
};
