#include "engine/audio/Audio.h"

#include <gmock/gmock.h>

#include "engine/audio/Mp3.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A WAV header with 16-bit samples and no sound after it.
std::string wavFile(int channels, int sampleRate) {
    const auto littleEndian = [](unsigned value, int bytes) {
        std::string text;
        for (int byte = 0; byte < bytes; ++byte) text += static_cast<char>(value >> (8 * byte));
        return text;
    };
    const unsigned frameBytes = 2 * channels;
    return "RIFF"s + littleEndian(36 + 256, 4) + "WAVEfmt " + littleEndian(16, 4) +
           littleEndian(1, 2) + littleEndian(channels, 2) + littleEndian(sampleRate, 4) +
           littleEndian(sampleRate * frameBytes, 4) + littleEndian(frameBytes, 2) +
           littleEndian(16, 2) + "data" + littleEndian(256, 4) + std::string(256, '\1');
}

const std::pair<const char*, std::string> kNotMp3[] = {
    {"no-channels.mp3", wavFile(0, 44100)},
    {"one-hertz.mp3", wavFile(1, 1)},
    {"tune.mp3", "MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0"s},
    {"lossless.mp3", "fLaC\x80\0\0\x22"s + std::string(34, '\1')},
    {"apple.mp3",
     "FORM\0\0\0\x2E"
     "AIFFCOMM\0\0\0\x12\0\1\0\0\0\x10\0\x10\x40\x0E\xAC\x44\0\0\0\0\0\0"
     "SSND\0\0\0\x08\0\0\0\0\0\0\0\0"s},
};

using AudioTest = EngineTest;

TEST_F(AudioTest, SoundsThatAreNoMp3AreNamedOnceAndTheGamePlaysOnInSilence) {
    writeSound("good.mp3");
    for (const auto& [name, bytes] : kNotMp3) {
        logLines.clear();
        writeFile(name, bytes);
        EXPECT_EQ(audio().playEffect(name), kNoSound) << name;
        audio().playMusic(name);
        EXPECT_EQ(audio().getMusic(), "") << name;
        step(10);
        const std::string named = "Missing or damaged file: "s + name;
        EXPECT_THAT(logLines, ElementsAre(named, named));
    }
    EXPECT_THAT(sounds, IsEmpty());
    EXPECT_NE(audio().playEffect("good.mp3"), kNoSound);
    audio().playMusic("good.mp3");
    EXPECT_EQ(audio().getMusic(), "good.mp3");
    step(10);
    EXPECT_THAT(sounds, ElementsAre("good.mp3", "good.mp3"));
}

TEST(Mp3Test, TakesLayerThreeFramesThatChainWithOrWithoutATag) {
    const std::string frames = silentMp3(3);
    // Tag version 3, no flags, a size of 0x81 in seven-bit bytes.
    const std::string tag = "ID3\3\0\0\0\0\1\1"s + std::string(0x81, 'x');
    std::string layer2 = frames;
    layer2[1] = '\xFD';
    std::string unchained = frames;
    unchained[104] = 'x';
    const std::pair<std::string, bool> cases[] = {
        {frames, true},
        {silentMp3(1), true},
        {frames.substr(0, 150), true},
        {tag + frames, true},
        {tag.substr(0, 20), false},
        {"ID3\3\0\0\0\0\1\x81"s + frames, false},
        {"junk" + frames, false},
        {layer2, false},
        {unchained, false},
        {frames.substr(0, 3), false},
        {"", false},
    };
    for (const auto& [bytes, taken] : cases) {
        EXPECT_EQ(isMp3(bytes), taken) << testing::PrintToString(bytes.substr(0, 16));
    }
}

}  // namespace
