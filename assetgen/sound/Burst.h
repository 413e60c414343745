#pragma once

#include "assetgen/sound/Signal.h"
#include "assetgen/sound/Source.h"

namespace assetgen::sound {

/// A "noise" or "tone" layer: a band of noise or a sine that glides through the given frequencies,
/// `shift` semitones higher, under an envelope. Either kind is equally strong.
Signal renderBurst(const Source& layer, double shift, Dice& dice);

}  // namespace assetgen::sound
