#pragma once

#include <vector>

#include "assetgen/sound/Signal.h"
#include "assetgen/sound/Source.h"

namespace assetgen::sound {

/// Something struck or plucked: a few sine partials, each dying away at its own pace.
class Instrument {
public:
    explicit Instrument(const Source& source);

    /// One note. An instrument with a damper is silenced after `held` seconds; others ring on.
    Signal play(double pitch, double held) const;

private:
    struct Partial {
        double ratio;
        double gain;
        /// Seconds to fall to 1/e, at the reference pitch.
        double decay;
    };

    std::vector<Partial> partials_;
    double attack_;
    double damper_;
};

}  // namespace assetgen::sound
