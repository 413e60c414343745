/*
 * Turns a tune's written phrases into one mixed signal, working in steps of half a beat. Each name
 * in the form becomes a Phrase with a chord for each step, and each part of the band turns those
 * phrases into Strokes: the melody, a harmony under it, or a repeated one-bar pattern. Recording
 * renders the strokes with the part's instrument and mixes them in. Its constructor must settle
 * the step length before parts are added, since note lengths and start times both come from it.
 */
#include "assetgen/sound/Tune.h"

#include <map>
#include <stdexcept>

#include "assetgen/sound/Instrument.h"
#include "assetgen/sound/Mp3.h"
#include "assetgen/sound/Notation.h"

namespace assetgen::sound {
namespace {

constexpr int kStepsPerBeat = 2;
constexpr int kMinorThird = 3;
// What keeps a player from sounding like a machine.
constexpr double kOffBarGain = 0.88;
constexpr double kOffBeatGain = 0.72;
constexpr double kUnevenness = 0.07;
/// Seconds between the notes of a chord.
constexpr double kStrum = 0.011;

/// A few bars of melody, with the chord that sounds at each step.
struct Phrase {
    Line melody;
    // One entry per step and already transposed, whereas the melody's pitches are transposed
    // later, in melodyOf.
    std::vector<Chord> chords;
};

/// Pitches struck together, placed in steps from the start of a phrase.
struct Stroke {
    std::vector<int> pitches;
    int step;
    int steps;
};

Phrase readPhrase(const Source& source, int stepsPerBar, int transpose) {
    allowKeys(source, {"melody", "chords"});
    Phrase phrase{Line::parse(source.at("melody"), stepsPerBar)};
    for (const std::string& bar : split(source.at("chords"), '|')) {
        const std::vector<std::string> names = split(bar, ' ');
        for (int step = 0; step < stepsPerBar; ++step) {
            // Shares the bar's steps among its chord names, rounding down: of 8 steps, 2 names get
            // steps 0-3 and 4-7, and 3 names get steps 0-2, 3-5 and 6-7.
            const Chord chord(names.at(step * names.size() / stepsPerBar));
            phrase.chords.push_back(chord.transposed(transpose));
        }
    }
    // harmonyOf indexes the chords by melody step without a range check, so the lengths must
    // agree.
    if (std::ssize(phrase.chords) != phrase.melody.steps) {
        throw std::runtime_error("a phrase's chords and melody differ in length");
    }
    return phrase;
}

std::vector<Stroke> melodyOf(const Phrase& phrase, int transpose) {
    std::vector<Stroke> strokes;
    for (const Event& event : phrase.melody.events) {
        strokes.push_back({{pitchOf(event.word) + transpose}, event.step, event.steps});
    }
    return strokes;
}

/// A second voice: under each long note of the melody, the chord's next note a third or more down.
std::vector<Stroke> harmonyOf(const Phrase& phrase, int transpose) {
    std::vector<Stroke> strokes = melodyOf(phrase, transpose);
    std::erase_if(strokes, [](const Stroke& stroke) { return stroke.steps == 1; });
    for (Stroke& stroke : strokes) {
        int& pitch = stroke.pitches.front();
        // Starts three semitones down, then sinks to the first pitch in the chord at the note's
        // start: over a chord that holds 60 but not 61, a melody note of 64 goes to 61 and settles
        // on 60.
        pitch -= kMinorThird;
        while (!phrase.chords[stroke.step].holds(pitch)) {
            --pitch;
        }
    }
    return strokes;
}

int chordNote(const Chord& chord, char symbol, int lowest) {
    if (symbol == 'R') return chord.rootFrom(lowest);
    if (symbol == 'F') return chord.fifthFrom(lowest);
    if (symbol >= '1' && symbol <= '9') return chord.noteFrom(lowest, symbol - '0');
    throw std::runtime_error(std::string("a pattern has no symbol ") + symbol);
}

/// A one-bar pattern of chord notes, played over every bar.
std::vector<Stroke> accompanimentOf(const Phrase& phrase, const Line& pattern, int lowest) {
    std::vector<Stroke> strokes;
    for (int bar = 0; bar < phrase.melody.steps; bar += pattern.steps) {
        for (const Event& event : pattern.events) {
            Stroke stroke{{}, bar + event.step, event.steps};
            const Chord& chord = phrase.chords.at(stroke.step);
            // A chord that comes in mid-bar needs its root in the bass.
            const bool changed = chord.rootFrom(0) != phrase.chords[bar].rootFrom(0);
            for (const char symbol : event.word) {
                // Where the pattern has F on such a chord, the root is played instead; R and the
                // digits stay as written.
                const char played = changed && symbol == 'F' ? 'R' : symbol;
                stroke.pitches.push_back(chordNote(chord, played, lowest));
            }
            strokes.push_back(stroke);
        }
    }
    return strokes;
}

/// Plays the parts of one tune into a common mix.
class Recording {
public:
    // At tempo 120 with 4 beats, a step lasts 60 / 120 / 2 = 0.25 seconds and a bar has 8 steps.
    Recording(const Source& tune, const Source& studio)
        : studio_(studio),
          stepsPerBar_(kStepsPerBeat * tune.at("beats").get<int>()),
          stepSeconds_(60 / tune.at("tempo").get<double>() / kStepsPerBeat),
          swing_(tune.value("swing", 0.0)),
          transpose_(tune.value("transpose", 0)) {
        for (const std::string& name : split(tune.at("form"), ' ')) {
            form_.push_back(readPhrase(tune.at("phrases").at(name), stepsPerBar_, transpose_));
            performance_.seconds += form_.back().melody.steps * stepSeconds_;
        }
        // The tempo gives way by a hair, so that the tune fills whole frames of its file.
        const double framed = wholeFrames(performance_.seconds);
        // Scaling the step by the same ratio keeps the steps in line with the new length.
        stepSeconds_ *= framed / performance_.seconds;
        performance_.seconds = framed;
    }

    void addPart(const Source& part) {
        allowKeys(part, {"on", "plays", "from", "octave", "gain", "during"});
        const Instrument instrument(lookUp(studio_, "instruments", part.at("on")));
        const std::string during = part.value("during", "x");
        const int octave = kOctave * part.value("octave", 0);
        const double gain = gainOf(part.value("gain", 0.0));
        // Kept per part, as the key leaves out the instrument and the octave, which are fixed
        // within one part.
        std::map<std::pair<int, int>, Signal> notes;  // By pitch and steps: most recur often.

        int first = 0;
        // The loop header moves first on by the phrase's steps, so a phrase that the part sits out
        // still takes up its time.
        for (std::size_t i = 0; i < form_.size(); first += form_[i++].melody.steps) {
            // The mask repeats over the form: "x-" plays phrases 0, 2, 4 and so on.
            if (during.at(i % during.size()) != 'x') continue;
            for (const Stroke& stroke : strokesOf(part, form_[i])) {
                double start = timeOf(first + stroke.step);
                for (const int pitch : stroke.pitches) {
                    Signal& note = notes[{pitch, stroke.steps}];
                    if (note.empty()) {
                        note = instrument.play(pitch + octave, stroke.steps * stepSeconds_);
                    }
                    mixInto(performance_.signal, note, start, gain * touchAt(stroke.step));
                    start += kStrum;
                }
            }
        }
    }

    const Performance& performance() const { return performance_; }

private:
    // Any other word is read as a pattern, and only then is "from" needed. That lower limit isn't
    // transposed, while the chords are.
    std::vector<Stroke> strokesOf(const Source& part, const Phrase& phrase) const {
        const std::string plays = part.at("plays");
        if (plays == "melody") return melodyOf(phrase, transpose_);
        if (plays == "harmony") return harmonyOf(phrase, transpose_);
        return accompanimentOf(phrase, Line::parse(plays, stepsPerBar_), pitchOf(part.at("from")));
    }

    // Swing delays the steps between beats by a share of a step: with steps of 0.25 seconds and a
    // swing of 0.2, step 3 starts at 3.2 * 0.25 = 0.8 seconds, not 0.75.
    double timeOf(int step) const {
        return (step + (step % kStepsPerBeat == 0 ? 0 : swing_)) * stepSeconds_;
    }

    // Expects a step counted from the phrase's start. In a bar of 8 steps, step 0 has a stress of
    // 1, steps 2, 4 and 6 have 0.88, and the odd ones 0.72.
    double touchAt(int step) {
        const double stress = step % stepsPerBar_ == 0    ? 1
                              : step % kStepsPerBeat == 0 ? kOffBarGain
                                                          : kOffBeatGain;
        return stress * (1 + kUnevenness * dice_.spread());
    }

    // Held by reference, so the caller's studio must outlive the recording.
    const Source& studio_;
    int stepsPerBar_;
    double stepSeconds_;
    double swing_;
    int transpose_;
    std::vector<Phrase> form_;
    Performance performance_;
    Dice dice_;
};

}  // namespace

Performance perform(const Source& tune, const Source& studio) {
    allowKeys(tune, {"band", "tempo", "beats", "swing", "transpose", "form", "phrases"});
    Recording recording(tune, studio);
    for (const Source& part : lookUp(studio, "bands", tune.at("band"))) {
        recording.addPart(part);
    }
    return recording.performance();
}

}  // namespace assetgen::sound
