/*
 * Renders a note as a sum of decaying sines, one for each partial that is low enough. The
 * constructor reads the settings once, and play builds a fresh signal on each call without
 * changing the instrument, so one instrument serves many notes. The fade-in and the damper act on
 * the finished sum, not on single partials.
 */
#include "assetgen/sound/Instrument.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "assetgen/sound/Notation.h"

namespace assetgen::sound {
namespace {

// Decay times hold as given at this pitch. At 2092 Hz, four times as high, sqrt(523 / 2092) halves
// them.
constexpr double kReferenceHertz = 523;
/// Partials above this are only shrill.
constexpr double kHighestHertz = 11000;
/// After so many decay times a partial is below -60 dB.
constexpr double kAudibleDecays = 7;
constexpr double kDefaultAttack = 0.002;

}  // namespace

Instrument::Instrument(const Source& source)
    : attack_(source.value("attack", kDefaultAttack)), damper_(source.value("damper", 0.0)) {
    allowKeys(source, {"partials", "attack", "damper"});
    for (const Source& partial : source.at("partials")) {
        partials_.push_back({partial.at(0), partial.at(1), partial.at(2)});
    }
}

Signal Instrument::play(double pitch, double held) const {
    const double hertz = frequencyOf(pitch);
    Signal note;
    for (const Partial& partial : partials_) {
        // If this skips every partial, the note stays empty.
        if (hertz * partial.ratio > kHighestHertz) continue;
        // Short bars and tines die away sooner than long ones.
        const double decay = partial.decay * std::sqrt(kReferenceHertz / hertz);
        // Multiplying by this once per sample replaces a sine and an exponential: it turns the
        // swing by the partial's angle and shrinks it to 1/e over decay * kSampleRate samples.
        const std::complex<double> step = std::polar(std::exp(-1 / (decay * kSampleRate)),
                                                     kTurn * hertz * partial.ratio / kSampleRate);
        const std::size_t length = samplesIn(decay * kAudibleDecays);
        note.resize(std::max(note.size(), length));
        // Starting on the real axis makes the first imaginary part 0, so the partial sets in
        // without a jump.
        std::complex<double> swing = partial.gain;
        for (std::size_t i = 0; i < length; ++i, swing *= step) {
            note[i] += static_cast<float>(swing.imag());
        }
    }

    fadeIn(note, attack_);
    if (damper_ > 0) {
        // With `held` at 0.5 and a damper of 0.1, the note ends by 0.5 + 0.7 = 1.2 seconds. One
        // that has died away sooner is not lengthened.
        note.resize(std::min(note.size(), samplesIn(held + damper_ * kAudibleDecays)));
        const double fall = std::exp(-1 / (damper_ * kSampleRate));
        double gain = 1;
        for (std::size_t i = samplesIn(held); i < note.size(); ++i, gain *= fall) {
            note[i] *= static_cast<float>(gain);
        }
    }
    return note;
}

}  // namespace assetgen::sound
