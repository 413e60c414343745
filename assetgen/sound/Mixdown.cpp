#include "assetgen/sound/Mixdown.h"

#include <stdexcept>

#include "assetgen/sound/Burst.h"
#include "assetgen/sound/Instrument.h"
#include "assetgen/sound/Mp3.h"
#include "assetgen/sound/Notation.h"
#include "assetgen/sound/Reverb.h"
#include "assetgen/sound/Speech.h"
#include "assetgen/sound/Tune.h"

namespace assetgen::sound {
namespace {

/// How a kind of sound sits in the game's mix: the music below everything that answers a touch,
/// and voices on top.
struct Kind {
    double decibels;
    /// The mixer simply adds what plays, so these leave room for each other: the music's and any
    /// other kind's add up to less than full scale.
    double ceiling;
    double reverb;
};

constexpr Kind kVoice{-12, 0.65, 0.04};
constexpr Kind kEffect{-12, 0.6, 0};
constexpr Kind kLoop{-13, 0.5, 0};
constexpr Kind kMusic{-18, 0.3, 0.3};

constexpr double kDefaultStep = 0.1;
/// How much scattered sounds differ in strength, in decibels either way.
constexpr double kScatterDecibels = 4;

const Kind& kindOf(const Source& sound) {
    if (sound.contains("tune")) return kMusic;
    if (sound.contains("say")) return kVoice;
    return sound.contains("loop") ? kLoop : kEffect;
}

Signal renderNotes(const Source& layer, double shift, const Source& studio) {
    const Instrument instrument(lookUp(studio, "instruments", layer.at("on")));
    const double step = layer.value("step", kDefaultStep);
    Signal run;
    for (const Event& event : Line::parse(layer.at("notes")).events) {
        for (const std::string& note : split(event.word, '+')) {
            mixInto(run, instrument.play(pitchOf(note) + shift, event.steps * step),
                    event.step * step, 1);
        }
    }
    return run;
}

void addLayer(Signal& mix, const Source& layer, const Source& studio, Dice& dice) {
    allowKeys(layer, {"at", "gain", "scatter", "over", "spread", "notes", "on", "step", "noise",
                      "tone", "q", "length", "attack", "release", "decay", "flutter"});
    const int count = layer.value("scatter", 1);
    const double slot = layer.value("over", 0.0) / count;
    const double unevenness = count > 1 ? kScatterDecibels : 0;
    for (const double start : oneOrMany<double>(layer.value("at", Source(0)))) {
        for (int i = 0; i < count; ++i) {
            // Each falls somewhere in a slot of its own: irregular, but without holes.
            const double delay = slot * (i + (1 + dice.spread()) / 2);
            const double shift = layer.value("spread", 0.0) * dice.spread();
            const double gain = gainOf(layer.value("gain", 0.0) + unevenness * dice.spread());
            mixInto(mix,
                    layer.contains("notes") ? renderNotes(layer, shift, studio)
                                            : renderBurst(layer, shift, dice),
                    start + delay, gain);
        }
    }
}

}  // namespace

bool isLoop(const Source& sound) {
    return sound.contains("tune") || sound.contains("loop");
}

Signal mixDown(const Source& sound, const Source& studio) {
    allowKeys(sound, {"to", "tune", "layers", "say", "by", "wait", "loop", "reverb", "gain"});
    Performance mix{.seconds = sound.contains("loop") ? wholeFrames(sound.at("loop")) : 0};
    if (sound.contains("tune")) mix = perform(sound.at("tune"), studio);
    if (sound.contains("say")) {
        mixInto(mix.signal, speak(sound.at("say"), lookUp(studio, "speakers", sound.at("by"))),
                sound.value("wait", 0.0), 1);
    }
    Dice dice;
    for (const Source& layer : sound.value("layers", Source::array())) {
        addLayer(mix.signal, layer, studio, dice);
    }
    if (peakOf(mix.signal) == 0) throw std::runtime_error("the sound is silent");

    const Kind& kind = kindOf(sound);
    addReverb(mix.signal, sound.value("reverb", kind.reverb));
    if (mix.seconds > 0) {
        mix.signal = wrapRound(mix.signal, mix.seconds);
    } else {
        // What answers a touch must be heard at once.
        trimHead(mix.signal);
        trimTail(mix.signal);
    }
    setLevel(mix.signal, gainOf(kind.decibels + sound.value("gain", 0.0)), kind.ceiling);
    return mix.signal;
}

}  // namespace assetgen::sound
