#include "assetgen/sound/Reverb.h"

#include <array>
#include <cmath>

namespace assetgen::sound {
namespace {

/// Seconds until the echo has fallen by 60 dB.
constexpr double kRingTime = 1.2;
/// How much of the treble each reflection loses.
constexpr float kDamping = 0.3f;
constexpr float kDiffusion = 0.6f;
// Delays in samples: primes, so that no two reflections keep coinciding.
constexpr std::array<std::size_t, 8> kWalls = {1049, 1171, 1301, 1427, 1559, 1693, 1831, 1973};
constexpr std::array<std::size_t, 3> kDiffusers = {521, 337, 149};

/// The reflections between one pair of walls.
Signal reflections(const Signal& signal, std::size_t delay) {
    const auto feedback = static_cast<float>(gainOf(-60.0 * delay / (kRingTime * kSampleRate)));
    // Keeps the reflections' energy near that of the sound.
    const float intake = std::sqrt(1 - feedback * feedback);
    Signal echo(signal.size());
    float dulled = 0;
    for (std::size_t i = delay; i < signal.size(); ++i) {
        dulled += (1 - kDamping) * (echo[i - delay] - dulled);
        echo[i] = intake * signal[i - delay] + feedback * dulled;
    }
    return echo;
}

/// An all-pass filter, which smears single reflections into a wash.
Signal diffused(const Signal& signal, std::size_t delay) {
    Signal result(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        result[i] = -kDiffusion * signal[i];
        if (i >= delay) result[i] += signal[i - delay] + kDiffusion * result[i - delay];
    }
    return result;
}

}  // namespace

void addReverb(Signal& signal, double amount) {
    if (amount <= 0) return;
    signal.resize(signal.size() + samplesIn(kRingTime));
    Signal room;
    for (const std::size_t delay : kWalls) {
        mixInto(room, reflections(signal, delay), 0, 1 / std::sqrt(kWalls.size()));
    }
    for (const std::size_t delay : kDiffusers) {
        room = diffused(room, delay);
    }
    mixInto(signal, room, 0, amount);
}

}  // namespace assetgen::sound
