#pragma once

#include <string>

#include "assetgen/sound/Signal.h"
#include "assetgen/sound/Source.h"

namespace assetgen::sound {

/// Speaks the text, sentence by sentence, in the speaker's voice and with a peak of 1. A word
/// written `*so` is lifted in pitch, and a question rises at its end.
Signal speak(const std::string& text, const Source& speaker);

}  // namespace assetgen::sound
