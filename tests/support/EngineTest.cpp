/*
 * Runs the engine step by step for tests and turns their touches, keys and waits into input
 * followed by steps. The constructor installs the log and sound recorders, builds the simulation
 * over a temporary package, and starts an empty scene. Finger input goes through touch, which
 * remembers where each finger was last, so that a release, a cancel or a glide can begin there.
 * Captures come from the same simulation, so they show the state that the steps so far have led
 * to.
 */
#include "tests/support/EngineTest.h"

#include <algorithm>

#include "desktop/Package.h"
#include "engine/audio/Audio.h"
#include "engine/files/FileSystem.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace engine {

// GoogleTest finds these operators by argument-dependent lookup, so they must stay in the
// namespace of the types that they print.
std::ostream& operator<<(std::ostream& out, Vec2 point) {
    return out << '(' << point.x << ", " << point.y << ')';
}

std::ostream& operator<<(std::ostream& out, Size size) {
    return out << size.width << 'x' << size.height;
}

// A rectangle of 30 by 40 at 10, 20 prints as "30x40 at (10, 20)".
std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.size << " at " << rect.origin;
}

std::ostream& operator<<(std::ostream& out, Rgba color) {
    return out << format("rgba(%d, %d, %d, %d)", color.r, color.g, color.b, color.a);
}

}  // namespace engine

// Ten frames make 1040 bytes and, at 1152 samples each, last 11520 / 44100, or about 0.26 seconds.
std::string silentMp3(int frames) {
    using namespace std::string_literals;
    // MPEG-1 Layer III, 32 kb/s at 44.1 kHz, mono: 104 bytes a frame, whose side information of
    // zeros holds no samples.
    constexpr std::size_t kFrameSize = 104;
    const std::string header = "\xFF\xFB\x10\xC4"s;
    std::string bytes;
    for (int frame = 0; frame < frames; ++frame) {
        bytes += header + std::string(kFrameSize - header.size(), '\0');
    }
    return bytes;
}

testing::AssertionResult isNear(Vec2 actual, Vec2 expected, float within) {
    return testing::AssertionResult((actual - expected).length() <= within)
           << actual << " against " << expected;
}

// The channel that is furthest off decides, alpha included: 250, 0, 0, 255 against kRed has a gap
// of 5 and fails within 2.
testing::AssertionResult isNear(Rgba actual, Rgba expected, int within) {
    const int gap = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                              std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    return testing::AssertionResult(gap <= within) << actual << " against " << expected;
}

EngineTest::EngineTest(Size frame) {
    // The recorders go in before the simulation is built, so that they also hear what it logs or
    // plays while starting.
    setLogSink([this](LogKind kind, const std::string& text) {
        logLines.push_back(describe(kind, text));
        if (kind == LogKind::MissingFile) missingFiles.push_back(text);
    });
    audio().setObserver([this](Audio::Kind, const std::string& name) { sounds.push_back(name); });
    simulation_.emplace(Simulation::Options{.frame = frame, .assets = package_.getPath()});
    director().runScene(Scene::create());
    step();
}

EngineTest::~EngineTest() {
    // The simulation goes first, while the recorders can still take what it logs or plays in
    // ending. They are then removed because they hold a pointer to this fixture.
    simulation_.reset();
    setLogSink({});
    audio().setObserver({});
}

// The members of a derived test class are destroyed before the destructor of this base runs, so
// cancelling there would be too late.
void EngineTest::TearDown() {
    touchDispatcher().cancelAll(director().getRunningScene());
}

void EngineTest::useRealPackage() {
    files().setPackageRoot(defaultPackageFolder());
    files().setSearchPaths({"ui", "content", "studio", "sound", "particle"});
}

// Makes the parent folders, so a name such as sound/a.mp3 can be written at once.
std::string EngineTest::preparePath(const std::string& name) {
    const auto path = std::filesystem::path(package_.getPath()) / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void EngineTest::writeFile(const std::string& name, const std::string& content) {
    ASSERT_TRUE(files().write(preparePath(name), content));
}

void EngineTest::writePicture(const std::string& name, const Image& image) {
    ASSERT_TRUE(image.savePng(preparePath(name)));
}

void EngineTest::writePicture(const std::string& name, int width, int height, Rgba fill) {
    writePicture(name, Image(width, height, fill));
}

void EngineTest::writeSound(const std::string& name) {
    writeFile(name, silentMp3());
}

Scene& EngineTest::scene() {
    return *director().getRunningScene();
}

void EngineTest::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) simulation_->step();
}

void EngineTest::wait(float seconds) {
    // Rounds to the nearest step, so a product of 29.9999 still gives 30. Less than half a step
    // gives none.
    step(static_cast<int>(std::lround(seconds * kStepsPerSecond)));
}

void EngineTest::touch(TouchPhase phase, Vec2 place, int finger) {
    fingers_[finger] = place;
    simulation_->touch(phase, place, finger);
    step();
}

void EngineTest::press(Vec2 place, int finger) {
    touch(TouchPhase::Began, place, finger);
}
void EngineTest::moveTo(Vec2 place, int finger) {
    touch(TouchPhase::Moved, place, finger);
}
void EngineTest::release(int finger) {
    touch(TouchPhase::Ended, fingers_[finger], finger);
}
void EngineTest::cancel(int finger) {
    touch(TouchPhase::Cancelled, fingers_[finger], finger);
}

void EngineTest::pressBackKey() {
    director().getInput().addBackKey();
    step();
}

void EngineTest::tap(Vec2 place) {
    press(place);
    release();
}

void EngineTest::glideTo(Vec2 place, int moves, int finger) {
    // Copied before the loop because each move overwrites the finger's remembered place. From x =
    // 0 to 100 in four moves, the finger stops at 25, 50, 75 and 100.
    const Vec2 from = fingers_[finger];
    for (int move = 1; move <= moves; ++move) {
        moveTo(lerp(from, place, static_cast<float>(move) / static_cast<float>(moves)), finger);
    }
}

Ref<Image> EngineTest::capture() {
    return simulation_->capture();
}

Rgba EngineTest::pixelAt(Vec2 place) {
    const Ref<Image> screen = capture();
    // The scale is pixels per world unit, taken from the width and used for both axes. World y
    // grows upwards while rows count from the top: at scale 1 on a screen 960 high, y = 20 is row
    // 939. Each call draws the screen again, so capture once to read many points.
    const Vec2 pixel = place * (screen->getWidth() / director().getVisibleSize().width);
    return screen->getPixel(static_cast<int>(pixel.x),
                            screen->getHeight() - 1 - static_cast<int>(pixel.y));
}

int EngineTest::countLogged(const std::string& text) const {
    return static_cast<int>(std::ranges::count_if(
        logLines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}
