/*
 * Checks which files the audio engine accepts as MP3 and what it plays, refuses or puts off. The
 * engine tests write files, ask for sounds and compare the lists of log lines and started sounds
 * exactly, so that a repeated report fails as surely as a lacking one. The Mp3Test cases call the
 * frame parser directly on byte strings, with no engine behind them.
 */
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
    // The RIFF size counts all that follows it: 36 bytes of header and the 256 bytes of data.
    return "RIFF"s + littleEndian(36 + 256, 4) + "WAVEfmt " + littleEndian(16, 4) +
           littleEndian(1, 2) + littleEndian(channels, 2) + littleEndian(sampleRate, 4) +
           littleEndian(sampleRate * frameBytes, 4) + littleEndian(frameBytes, 2) +
           littleEndian(16, 2) + "data" + littleEndian(256, 4) + std::string(256, '\1');
}

// Other formats under an MP3's name, so that only the content can give them away. The literals
// with zero bytes need the s suffix: as plain C strings they would end at the first zero.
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
        // One line is for the effect and one for the music. The ten steps before this check would
        // bring more lines if the refused music were tried again on every step.
        EXPECT_THAT(logLines, ElementsAre(named, named));
    }
    EXPECT_THAT(sounds, IsEmpty());
    EXPECT_NE(audio().playEffect("good.mp3"), kNoSound);
    audio().playMusic("good.mp3");
    EXPECT_EQ(audio().getMusic(), "good.mp3");
    step(10);
    EXPECT_THAT(sounds, ElementsAre("good.mp3", "good.mp3"));
}

TEST_F(AudioTest, VoicesNeverSpeakAtOnce) {
    // Voices of 1 s; what the test asks of each, and when.
    for (const char* name : {"guide.mp3", "praise.mp3", "next.mp3", "greeting.mp3", "last.mp3"}) {
        writeFile(name, silentMp3(38));
    }
    audio().record();
    // Asked 0.2 s apart, the greeting cuts in at 0.6 s and ends near 1.6 s. The two waiting
    // instructions then take about a second each, so all is over by 3.6 s, within the 4.7 s that
    // the test waits in total.
    const std::pair<const char*, Voice> asked[] = {
        {"guide.mp3", Voice::Instruction},  // speaks at once
        {"praise.mp3", Voice::Praise},      // over the guide: dropped
        {"next.mp3", Voice::Instruction},   // waits for whoever speaks
        {"greeting.mp3", Voice::Answer},    // cuts the guide short
        {"last.mp3", Voice::Instruction},   // waits behind the one that waits
        {"praise.mp3", Voice::Praise},      // instructions still wait: dropped
    };
    for (const auto& [name, voice] : asked) {
        audio().playVoice(name, voice);
        wait(0.2f);
    }
    EXPECT_THAT(sounds, ElementsAre("guide.mp3", "greeting.mp3"));
    wait(3.5f);
    EXPECT_THAT(sounds, ElementsAre("guide.mp3", "greeting.mp3", "next.mp3", "last.mp3"));
    const Bus::Taps heard = audio().takeRecording();
    EXPECT_EQ(std::ranges::max(heard.speaking), 1);
    // The guide, the greeting and the two instructions, each begun once.
    int begun = 0;
    // Counts the rises in the number of voices speaking. A voice that followed another without a
    // silent frame between them would make no rise, nor would one that already spoke in the first
    // recorded frame, which is why recording starts before the first request.
    for (std::size_t frame = 1; frame < heard.speaking.size(); ++frame) {
        begun += heard.speaking[frame] > heard.speaking[frame - 1];
    }
    EXPECT_EQ(begun, 4);
}

TEST_F(AudioTest, AnEffectThatWouldDecodeTooLongIsRefusedByName) {
    // At 26 ms a frame: a little over the limit, and then a stream that breaks off midway, whose
    // length nobody can tell before decoding it.
    const int frames = static_cast<int>(Audio::kLongestEffectSeconds * 44100 / 1152) + 4;
    // With the limit at 8 s, 306 whole frames fit. The 310 frames here play for about 8.1 s, and
    // the 302 of the short file for about 7.9 s.
    writeFile("long.mp3", silentMp3(frames));
    std::string broken = silentMp3(frames / 2) + "junk" + silentMp3(frames / 2);
    writeFile("broken.mp3", broken);
    writeFile("short.mp3", silentMp3(frames - 8));
    EXPECT_EQ(audio().playEffect("long.mp3"), kNoSound);
    // Each half would be short enough alone. The break in the chain leaves the length unknown, and
    // the file is reported as damaged, not as too long.
    EXPECT_EQ(audio().playEffect("broken.mp3", true), kNoSound);
    EXPECT_NE(audio().playEffect("short.mp3"), kNoSound);
    EXPECT_THAT(logLines, ElementsAre("Sound effect longer than 8 s, not played: long.mp3",
                                      "Missing or damaged file: broken.mp3"));
}

TEST(Mp3Test, TakesLayerThreeFramesThatChainWithOrWithoutATag) {
    const std::string frames = silentMp3(3);
    // Tag version 3, no flags, a size of 0x81 in seven-bit bytes.
    const std::string tag = "ID3\3\0\0\0\0\1\1"s + std::string(0x81, 'x');
    std::string layer2 = frames;
    layer2[1] = '\xFD';
    // A silent frame is 104 bytes long, so this overwrites the first byte of the second frame's
    // header, where the chain from the first frame has to land.
    std::string unchained = frames;
    unchained[104] = 'x';
    // A last frame may be cut off, as at 150 bytes, but a tag must end within the data, and each
    // byte of its size must stay below 0x80.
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

TEST(Mp3Test, KnowsHowLongFramesThatChainToTheEndPlay) {
    constexpr double kFrameSeconds = 1152.0 / 44100;
    const std::string frames = silentMp3(10);
    const std::string tag = "TAG" + std::string(125, ' ');
    // Ten frames take 1040 bytes. Cut at 1000, the tenth has begun at 936 and still counts in
    // full. Behind the frames only a whole 128-byte tag is accepted; other bytes leave the length
    // unknown.
    const std::pair<std::string, std::optional<double>> cases[] = {
        {frames, 10 * kFrameSeconds},
        {frames.substr(0, 1000), 10 * kFrameSeconds},
        {frames + tag, 10 * kFrameSeconds},
        {frames + "TAG!!", std::nullopt},
        {frames + "junk" + frames, std::nullopt},
        {"junk", std::nullopt},
    };
    for (const auto& [bytes, seconds] : cases) {
        const auto measured = mp3Seconds(bytes);
        // Stops the test on a mismatch, so that measured is not dereferenced below while empty.
        ASSERT_EQ(measured.has_value(), seconds.has_value()) << bytes.size();
        if (seconds) {
            EXPECT_NEAR(*measured, *seconds, 1e-9);
        }
    }
}

}  // namespace
