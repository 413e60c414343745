#pragma once

#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

namespace assetgen::sound {

/// The mixer's own rate, so that the game never resamples.
constexpr int kSampleRate = 44100;
constexpr double kTurn = 2 * std::numbers::pi;

/// Mono sound; full scale is 1.
using Signal = std::vector<float>;

/// Draws that are the same with every standard library.
class Dice {
public:
    /// Evenly between -1 and 1.
    double spread() { return 2.0 * engine_() / std::mt19937::max() - 1; }

private:
    std::mt19937 engine_;
};

std::size_t samplesIn(double seconds);
double gainOf(double decibels);
double ratioOf(double semitones);

/// Adds `part` from the given second on, lengthening `mix` if need be.
void mixInto(Signal& mix, const Signal& part, double start, double gain);

/// Makes a loop of the given length: whatever rings on beyond it is added to the beginning.
Signal wrapRound(const Signal& signal, double seconds);

void fadeIn(Signal& signal, double seconds);

/// Cuts off the inaudible beginning.
void trimHead(Signal& signal);

/// Cuts off the inaudible end, and fades what is left of it out.
void trimTail(Signal& signal);

float peakOf(const Signal& signal);

/// The RMS of the loudest quarter of a second, which is about what the ear judges by.
double loudnessOf(const Signal& signal);

/// Turns the signal down smoothly wherever it would pass the ceiling.
void limit(Signal& signal, double ceiling);

/// Scales to the given loudness and limits the peaks to the ceiling; where that would take too much
/// off the peaks, the loudness gives way.
void setLevel(Signal& signal, double loudness, double ceiling);

/// Converts from a lower sample rate to ours.
Signal upsample(const Signal& signal, double rate);

}  // namespace assetgen::sound
