#pragma once

#include "assetgen/sound/Signal.h"
#include "assetgen/sound/Source.h"

namespace assetgen::sound {

/// A tune or a sound that lasts while its tool is held.
bool isLoop(const Source& sound);

/// The finished sound: its tune, or its layers and spoken line, with reverb, closed into a loop if
/// it is one, and at the level of its kind.
Signal mixDown(const Source& sound, const Source& studio);

}  // namespace assetgen::sound
