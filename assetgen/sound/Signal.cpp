/*
 * Measures, shapes, mixes and resamples buffers of samples. Times in seconds become sample counts
 * through samplesIn. Larger steps build on smaller ones: trimTail runs trimHead and fadeIn on the
 * reversed signal, and setLevel chooses one gain from loudness and peak, then leaves the peaks
 * that still stick out to limit. The filters that upsample reads are made at its first call and
 * shared by later ones.
 */
#include "assetgen/sound/Signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace assetgen::sound {
namespace {

constexpr double kLoudnessWindow = 0.25;
constexpr double kInaudibleDecibels = -45;
constexpr double kLastFade = 0.02;
/// Seconds over which the limiter turns down ahead of a peak, and over which it mostly recovers.
constexpr double kLimiterAttack = 0.002;
constexpr double kLimiterRelease = 0.08;
/// Peaks are turned down by half at most, so that attacks keep their edge.
constexpr double kMostLimited = 2;

constexpr int kTaps = 24;
constexpr int kPhases = 1024;
/// The share of the source's band that is kept; the rest is the filter's slope.
constexpr double kPassBand = 0.92;

using Kernel = std::array<float, kTaps>;

/// A windowed sinc for each place between two samples.
std::vector<Kernel> makeKernels() {
    std::vector<Kernel> kernels(kPhases);
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int tap = 0; tap < kTaps; ++tap) {
            // Taps 11 and 12 lie on either side of the wanted place. The half phase keeps the
            // offset from ever being 0, which the sinc below divides by. Offsets stay within 12
            // samples either way, where the window reaches zero.
            const double offset = tap + 1 - kTaps / 2 - (phase + 0.5) / kPhases;
            const double angle = std::numbers::pi * offset;
            const double window = 0.5 + 0.5 * std::cos(kTurn * offset / kTaps);
            kernels[phase][tap] = static_cast<float>(window * std::sin(kPassBand * angle) / angle);
        }
    }
    return kernels;
}

}  // namespace

std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kSampleRate));
}

// For amplitudes, not power: 20 dB is a factor of 10, and -6 dB about 0.5.
double gainOf(double decibels) {
    return std::pow(10, decibels / 20);
}

double ratioOf(double semitones) {
    return std::exp2(semitones / 12);
}

void mixInto(Signal& mix, const Signal& part, double start, double gain) {
    const std::size_t first = samplesIn(start);
    mix.resize(std::max(mix.size(), first + part.size()));
    for (std::size_t i = 0; i < part.size(); ++i) {
        mix[first + i] += static_cast<float>(gain) * part[i];
    }
}

// The length must come to at least one sample unless the signal is empty, as places are taken
// modulo the loop's size. A tail longer than the loop goes round several times.
Signal wrapRound(const Signal& signal, double seconds) {
    Signal loop(samplesIn(seconds));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        loop[i % loop.size()] += signal[i];
    }
    return loop;
}

// The first sample becomes 0. A signal shorter than the fade gets the whole ramp squeezed into its
// length.
void fadeIn(Signal& signal, double seconds) {
    const std::size_t fade = std::min(samplesIn(seconds), signal.size());
    for (std::size_t i = 0; i < fade; ++i) {
        signal[i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void trimHead(Signal& signal) {
    // Relative to the peak, about 0.0056 of it, so quiet signals are cut like loud ones. In pure
    // silence no sample exceeds the floor of 0, and nothing is left.
    const double floor = peakOf(signal) * gainOf(kInaudibleDecibels);
    const auto heard =
        std::ranges::find_if(signal, [&](float sample) { return std::abs(sample) > floor; });
    signal.erase(signal.begin(), heard);
}

void trimTail(Signal& signal) {
    std::ranges::reverse(signal);
    trimHead(signal);
    fadeIn(signal, kLastFade);
    std::ranges::reverse(signal);
}

float peakOf(const Signal& signal) {
    float peak = 0;
    for (const float sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Keeps a running sum of squares over the window. A shorter signal is still divided by the full
// window, so brief sounds count as quieter: a steady 0.5 lasting 0.125 s measures about 0.35.
double loudnessOf(const Signal& signal) {
    const std::size_t window = samplesIn(kLoudnessWindow);
    double energy = 0, most = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        energy += signal[i] * signal[i];
        if (i >= window) energy -= signal[i - window] * signal[i - window];
        most = std::max(most, energy);
    }
    return std::sqrt(most / static_cast<double>(window));
}

void limit(Signal& signal, double ceiling) {
    std::vector<float> gain(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        gain[i] = static_cast<float>(std::min(1.0, ceiling / std::abs(signal[i])));
    }
    // The gain falls in a straight line ahead of each peak, and recovers after it by an even share
    // of what is left; neither lets a sample through above the ceiling.
    const auto fall = static_cast<float>(1 / (kLimiterAttack * kSampleRate));
    // Runs backwards so that a peak lowers the gain of the samples before it. The slope is fixed
    // at 1/88.2 a sample, so a fall from 1 to 0.5 takes about 44 samples.
    for (std::size_t i = signal.size(); i-- > 1;) {
        gain[i - 1] = std::min(gain[i - 1], gain[i] + fall);
    }
    const auto rise = static_cast<float>(1 - std::exp(-1 / (kLimiterRelease * kSampleRate)));
    for (std::size_t i = 1; i < signal.size(); ++i) {
        gain[i] = std::min(gain[i], gain[i - 1] + rise * (1 - gain[i - 1]));
    }
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] *= gain[i];
    }
}

void setLevel(Signal& signal, double loudness, double ceiling) {
    // The second bound leaves peaks at no more than twice the ceiling. With loudness 0.05, peak
    // 0.5, a wanted 0.2 and a ceiling of 0.9, loudness asks for 4 but the peaks allow 3.6.
    const double gain =
        std::min(loudness / loudnessOf(signal), ceiling / peakOf(signal) * kMostLimited);
    for (float& sample : signal) {
        sample *= static_cast<float>(gain);
    }
    limit(signal, ceiling);
}

Signal upsample(const Signal& signal, double rate) {
    static const std::vector<Kernel> kernels = makeKernels();
    Signal padded(signal.size() + 2 * kTaps);
    // The 11 silent samples in front line tap 11 up with the source sample at or just before the
    // wanted place; the silence behind lets the last kernels run past the end.
    std::ranges::copy(signal, padded.begin() + kTaps / 2 - 1);

    Signal result(samplesIn(static_cast<double>(signal.size()) / rate));
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Counted in 1024ths of a source sample. At a rate of 22050, i = 3 gives 1536: source
        // sample 1, phase 512, so halfway to the next.
        const auto place = static_cast<std::size_t>(i * rate / kSampleRate * kPhases);
        const Kernel& kernel = kernels[place % kPhases];
        result[i] = std::inner_product(kernel.begin(), kernel.end(), &padded[place / kPhases], 0.f);
    }
    return result;
}

}  // namespace assetgen::sound
