#pragma once

#include <string>
#include <vector>

namespace assetgen::sound {

/// In semitones.
constexpr int kOctave = 12;

/// A word of a line of music, with its place and length in steps.
struct Event {
    std::string word;
    int step = 0;
    int steps = 1;
};

/// A line of music such as "C5 - E5 . | G5": a word to a step; "-" holds, "." rests.
struct Line {
    std::vector<Event> events;
    int steps = 0;

    /// Throws if `stepsPerBar` is given and a bar has another length.
    static Line parse(const std::string& text, int stepsPerBar = 0);
};

/// The key number of a note such as "F#4" or "Bb5"; middle C, "C4", is 60.
int pitchOf(const std::string& note);

/// In hertz.
double frequencyOf(double pitch);

/// The pieces between the separators, without the empty ones.
std::vector<std::string> split(const std::string& text, char separator);

/// A chord such as "C", "F#m", "G7" or "Dm7".
class Chord {
public:
    explicit Chord(const std::string& name);

    /// The same chord some semitones higher.
    Chord transposed(int semitones) const;
    bool holds(int pitch) const;
    /// The chord's `place`th note, from 1, counting upwards from the pitch `lowest`.
    int noteFrom(int lowest, int place) const;
    /// The first root at or above `lowest`.
    int rootFrom(int lowest) const;
    /// The first fifth at or above `lowest`.
    int fifthFrom(int lowest) const;

private:
    int root_ = 0;
    std::vector<int> intervals_;
};

}  // namespace assetgen::sound
