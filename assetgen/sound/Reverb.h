#pragma once

#include "assetgen/sound/Signal.h"

namespace assetgen::sound {

/// Adds the echo of a small, soft room, `amount` times as strong as the sound itself.
void addReverb(Signal& signal, double amount);

}  // namespace assetgen::sound
