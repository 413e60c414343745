/*
 * Reads note names, chord names and lines of music into numbers. Notes and chords share one reader
 * for the letter and its accidental; what it leaves over is taken as an octave or as a chord kind.
 * Line::parse keeps its words as text and doesn't check that they are notes. Chords compare
 * pitches by their distance above the root within one octave, so the octave of a pitch never
 * matters to them.
 */
#include "assetgen/sound/Notation.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "assetgen/sound/Signal.h"

namespace assetgen::sound {
namespace {

constexpr int kFifth = 7;
constexpr int kConcertA = 69;
constexpr double kConcertHertz = 440;

const std::map<std::string, std::vector<int>> kChordKinds = {
    {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}};

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 11.
int withinOctave(int semitones) {
    return (semitones % kOctave + kOctave) % kOctave;
}

/// The semitones above C of the note name that `word` starts with, and the rest of the word.
std::pair<int, std::string> readNoteName(const std::string& word) {
    // A letter's index is its semitone: C is 0, F is 5, B is 11. The spaces stand for the black
    // keys.
    constexpr std::string_view kKeys = "C D EF G A B";
    const std::size_t key = word.empty() ? kKeys.npos : kKeys.find(word[0]);
    if (key == kKeys.npos) throw std::runtime_error("\"" + word + "\" starts with no note name");
    // For a single letter, word[1] is the terminating null, so there is no accidental. "Bb5" gives
    // 11 - 1 = 10 and leaves "5".
    const int accidental = (word[1] == '#') - (word[1] == 'b');
    return {static_cast<int>(key) + accidental, word.substr(accidental == 0 ? 1 : 2)};
}

}  // namespace

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) {
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

Line Line::parse(const std::string& text, int stepsPerBar) {
    Line line;
    for (const std::string& bar : split(text, '|')) {
        const std::vector<std::string> words = split(bar, ' ');
        if (stepsPerBar > 0 && std::ssize(words) != stepsPerBar) {
            throw std::runtime_error("the bar \"" + bar + "\" should have " +
                                     std::to_string(stepsPerBar) + " steps");
        }
        for (const std::string& word : words) {
            if (word == "-") {
                if (line.events.empty()) throw std::runtime_error("\"-\" has nothing to hold");
                ++line.events.back().steps;
            } else if (word != ".") {
                line.events.push_back({word, line.steps});
            }
            ++line.steps;
        }
    }
    return line;
}

int pitchOf(const std::string& note) {
    const auto [key, octave] = readNoteName(note);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') {
        throw std::runtime_error("the note \"" + note + "\" needs an octave from 0 to 8");
    }
    // Octave 0 starts at key 12, hence the 1: "F#4" is 6 + 12 * 5 = 66.
    return key + kOctave * (octave[0] - '0' + 1);
}

double frequencyOf(double pitch) {
    return kConcertHertz * ratioOf(pitch - kConcertA);
}

Chord::Chord(const std::string& name) {
    const auto [root, kind] = readNoteName(name);
    const auto found = kChordKinds.find(kind);
    if (found == kChordKinds.end()) throw std::runtime_error("unknown chord \"" + name + "\"");
    root_ = root;
    intervals_ = found->second;
}

Chord Chord::transposed(int semitones) const {
    Chord chord = *this;
    chord.root_ += semitones;
    return chord;
}

bool Chord::holds(int pitch) const {
    return std::ranges::count(intervals_, withinOctave(pitch - root_)) > 0;
}

// For C major from 60, place 4 passes 60, 64 and 67 and returns 72. A place below 1 counts as 1.
int Chord::noteFrom(int lowest, int place) const {
    for (int pitch = lowest;; ++pitch) {
        if (holds(pitch) && --place <= 0) return pitch;
    }
}

// For a root of 7 and a lowest pitch of 60, the distance -53 wraps to 7, which gives 67.
int Chord::rootFrom(int lowest) const {
    return lowest + withinOctave(root_ - lowest);
}

int Chord::fifthFrom(int lowest) const {
    return transposed(kFifth).rootFrom(lowest);
}

}  // namespace assetgen::sound
