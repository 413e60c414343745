// The package's sounds, as the game's mixer decodes them.

#include <SDL_mixer.h>

#include <fstream>
#include <span>

#include "desktop/Package.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The mixer decodes to floats, at full scale at 1.
constexpr double kFullScale = 1;
constexpr double kSamplesPerSecond = 2 * 44100;

struct Measures {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
    /// The step from the last sample back to the first, and the greatest step anywhere else.
    double seam = 0;
    double steepest = 0;
    /// Of the first and the last 10 ms, the weaker's peak.
    double edges = 0;
};

double peakOf(std::span<const float> samples) {
    const auto [low, high] = std::ranges::minmax(samples);
    return std::max(-low, +high) / kFullScale;
}

using Chunk = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

/// One channel of the decoded sound; the other is alike.
std::vector<double> decode(const std::string& bytes, const fs::path& file) {
    const Chunk chunk(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
        Mix_FreeChunk);
    if (!chunk) throw std::runtime_error("cannot decode " + file.string());
    const std::span samples(reinterpret_cast<const float*>(chunk->abuf),
                            chunk->alen / sizeof(float));
    std::vector<double> channel;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        channel.push_back(samples[i] / kFullScale);
    }
    return channel;
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The file as a decoder sees it that ignores the header which tells where the sound begins and
/// ends: without its first frame, which holds that header.
std::string withoutHeader(const std::string& bytes) {
    static constexpr std::array<int, 15> kKilobits = {0,   32,  40,  48,  56,  64,  80, 96,
                                                      112, 128, 160, 192, 224, 256, 320};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes.at(i)); };
    const std::size_t frame =
        144 * kKilobits.at(byte(2) >> 4) * 1000 / 44100 + ((byte(2) >> 1) & 1);
    return bytes.substr(frame);
}

double rmsOf(std::span<const double> samples) {
    double energy = 0;
    for (const double sample : samples) {
        energy += sample * sample;
    }
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

Measures measure(const fs::path& file) {
    const Chunk chunk(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
    if (!chunk) throw std::runtime_error("cannot decode " + file.string());
    const float* samples = reinterpret_cast<const float*>(chunk->abuf);
    const std::size_t count = chunk->alen / sizeof(float);
    float peak = 0, steepest = 0;
    double energy = 0;
    // The two channels are alike.
    for (std::size_t i = 2; i < count; i += 2) {
        peak = std::max(peak, std::abs(samples[i]));
        steepest = std::max(steepest, std::abs(samples[i] - samples[i - 2]));
        energy += 2.0 * samples[i] * samples[i];
    }
    const std::span all(samples, count);
    const auto edge = static_cast<std::size_t>(kSamplesPerSecond / 100);
    return {count / kSamplesPerSecond,
            peak / kFullScale,
            std::sqrt(energy / count) / kFullScale,
            std::abs(all.back() - all.front()) / kFullScale,
            steepest / kFullScale,
            std::min(peakOf(all.first(edge)), peakOf(all.last(edge)))};
}

bool isTune(const fs::path& file) {
    const std::string name = file.stem();
    return name.ends_with("_bg") || name == "homemap";
}

bool isLoop(const fs::path& file) {
    const std::string name = file.stem();
    return isTune(file) || name.starts_with("loop_") || name == "blend";
}

std::vector<fs::path> soundFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(defaultPackageFolder() + "/sound")) {
        if (entry.path().extension() == ".mp3") files.push_back(entry.path());
    }
    return files;
}

using SoundsTest = EngineTest;

/// Whatever answers a touch, and every voice, is heard at once: within this many seconds it comes
/// within 30 dB of its peak.
constexpr double kLatestStart = 0.08;
constexpr std::size_t kFrame = 1152;
/// A decoder that starts cold plays silence for up to half a frame, and what it plays is whole only
/// at the end of its first frame.
constexpr std::ptrdiff_t kColdStart = 576;
constexpr std::size_t kWarmFrame = 96;

TEST_F(SoundsTest, EverySoundThatIsNoLoopStartsAtOnce) {
    int sounds = 0;
    for (const fs::path& file : soundFiles()) {
        if (isLoop(file)) continue;
        SCOPED_TRACE(file);
        ++sounds;
        const std::vector<double> sound = decode(contentsOf(file), file);
        const auto [low, high] = std::ranges::minmax(sound);
        const double heard = std::max(-low, high) / std::sqrt(1000.0);
        const auto start =
            std::ranges::find_if(sound, [&](double x) { return std::abs(x) >= heard; });
        EXPECT_LE(static_cast<double>(start - sound.begin()) / 44100, kLatestStart);
    }
    EXPECT_GT(sounds, 50);
}

// A decoder that ignores the header plays the frames that the header would have it drop. Of a loop,
// that is a frame of what comes just before its start, and then the loop as it is, so that such a
// decoder too plays no silence at the join, only its own warming up.
TEST_F(SoundsTest, LoopsJoinWithoutSilenceEvenForADecoderThatIgnoresTheHeader) {
    int loops = 0;
    for (const fs::path& file : soundFiles()) {
        if (!isLoop(file)) continue;
        SCOPED_TRACE(file);
        ++loops;
        const std::string bytes = contentsOf(file);
        const std::vector<double> loop = decode(bytes, file);
        const std::vector<double> bare = decode(withoutHeader(bytes), file);
        ASSERT_EQ(bare.size(), loop.size() + kFrame);
        const std::span<const double> round = std::span(bare).subspan(kFrame);
        EXPECT_TRUE(std::ranges::equal(
            round, loop, [](double a, double b) { return std::abs(a - b) <= 1 / kFullScale; }));

        // Once the decoder is warm, the extra frame is the end of the loop again.
        const std::span<const double> last = std::span(loop).last(kFrame);
        std::vector<double> difference(kWarmFrame);
        std::ranges::transform(std::span(bare).subspan(kFrame - kWarmFrame, kWarmFrame),
                               last.last(kWarmFrame), difference.begin(), std::minus());
        EXPECT_LT(rmsOf(difference), 0.2 * rmsOf(last.last(kWarmFrame)) + 1e-4);
        // Before that it is silent only as long as the decoder needs to start.
        const double floor = rmsOf(loop) / std::sqrt(1000.0);
        const auto heard = [&](double x) { return std::abs(x) >= floor; };
        const auto silence = [&](std::span<const double> part) {
            return std::ranges::find_if(part, heard) - part.begin();
        };
        EXPECT_LE(silence(std::span(bare).first(kFrame)), silence(last) + kColdStart);
    }
    EXPECT_GT(loops, 10);
}

TEST_F(SoundsTest, AllAreAudibleNoneClipsAndWhatLoopsHasNoGapOrClick) {
    const fs::path folder = defaultPackageFolder() + "/sound";
    const double voice = measure(folder / "map/map_guide.mp3").rms;
    int tunes = 0, loops = 0;
    double loudestTune = 0, quietestHeldTool = 1;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".mp3") continue;
        SCOPED_TRACE(file);
        const Measures sound = measure(file);
        EXPECT_GT(sound.peak, 0.03);
        EXPECT_LT(sound.peak, 0.65) << "no room left for what plays beside it";

        if (isTune(file)) {
            ++tunes;
            EXPECT_GE(sound.seconds, 20);
            EXPECT_LT(sound.rms, voice / 2);
            loudestTune = std::max(loudestTune, sound.rms);
            EXPECT_GT(sound.edges, 0) << "the encoder's padding is played";
        }
        if (isLoop(file)) {
            ++loops;
            EXPECT_LE(sound.seam, sound.steepest);
            if (!isTune(file)) quietestHeldTool = std::min(quietestHeldTool, sound.rms);
        }
    }
    EXPECT_EQ(tunes, 6);
    EXPECT_GT(loops, tunes);
    // What a tool held on the model sounds like carries over any music, by 2.5 dB at the least.
    EXPECT_GT(quietestHeldTool, 1.33 * loudestTune);
}

}  // namespace
