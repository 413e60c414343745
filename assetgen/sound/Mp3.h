#pragma once

#include <string>

#include "assetgen/sound/Signal.h"

namespace assetgen::sound {

/// What one MP3 frame holds.
constexpr int kSamplesPerFrame = 1152;

/// The nearest length of a loop that MP3 frames fill exactly, and no shorter than four frames.
double wholeFrames(double seconds);

/// The bytes of a mono MP3 file. Its header tells the encoder's delay and padding, so it decodes to
/// exactly the signal's length.
std::string encodeMp3(const Signal& signal);

/// The bytes of a mono MP3 file that loops `loop`, which lasts whole frames. A decoder that reads
/// the header plays exactly the loop; one that doesn't plays one frame more, of what comes just
/// before the loop's start, so that it hears no silence at either end either.
std::string encodeLoopMp3(const Signal& loop);

}  // namespace assetgen::sound
