// The package's sounds, as the game's mixer decodes them.

#include <SDL_mixer.h>

#include <span>

#include "desktop/Package.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFullScale = 32768;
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

double peakOf(std::span<const Sint16> samples) {
    const auto [low, high] = std::ranges::minmax(samples);
    return std::max(-low, +high) / kFullScale;
}

Measures measure(const fs::path& file) {
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV(file.c_str()),
                                                                 Mix_FreeChunk);
    if (!chunk) throw std::runtime_error("cannot decode " + file.string());
    const Sint16* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t count = chunk->alen / sizeof(Sint16);
    int peak = 0, steepest = 0;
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

using SoundsTest = EngineTest;

TEST_F(SoundsTest, AllAreAudibleNoneClipsAndWhatLoopsHasNoGapOrClick) {
    const fs::path folder = defaultPackageFolder() + "/sound";
    const double voice = measure(folder / "map/map_guide.mp3").rms;
    int tunes = 0, loops = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".mp3") continue;
        SCOPED_TRACE(file);
        const Measures sound = measure(file);
        EXPECT_GT(sound.peak, 0.03);
        EXPECT_LT(sound.peak, 0.65) << "no room left for what plays beside it";

        const std::string name = file.stem();
        const bool isTune = name.ends_with("_bg") || name == "homemap";
        if (isTune) {
            ++tunes;
            EXPECT_GE(sound.seconds, 20);
            EXPECT_LT(sound.rms, voice / 2);
            EXPECT_GT(sound.edges, 0) << "the encoder's padding is played";
        }
        if (isTune || name.starts_with("loop_")) {
            ++loops;
            EXPECT_LE(sound.seam, sound.steepest);
        }
    }
    EXPECT_EQ(tunes, 6);
    EXPECT_GT(loops, tunes);
}

}  // namespace
