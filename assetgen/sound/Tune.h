#pragma once

#include "assetgen/sound/Signal.h"
#include "assetgen/sound/Source.h"

namespace assetgen::sound {

/// One pass through a piece of music.
struct Performance {
    /// Rings on beyond the last bar.
    Signal signal;
    /// Where the next pass begins.
    double seconds = 0;
};

/// Has the tune's band play its phrases in the order of its form.
Performance perform(const Source& tune, const Source& studio);

}  // namespace assetgen::sound
