#pragma once

#include <string>

#include "assetgen/sound/Signal.h"

namespace assetgen::sound {

/// The bytes of a mono MP3 file. Its header tells the encoder's delay and padding, so it decodes to
/// exactly the signal's length and loops without a gap.
std::string encodeMp3(const Signal& signal);

}  // namespace assetgen::sound
