#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Bus.h"

namespace engine {

/// Names one playing of a sound effect; ids count up from 1 and never repeat.
using SoundId = int;
inline constexpr SoundId kNoSound = -1;

/// What a voice is to the child, which decides what happens when it would speak over another.
enum class Voice {
    /// Tells what to do: waits for the one speaking to finish.
    Instruction,
    /// Is dropped while another speaks or waits; the next stroke may bring it again.
    Praise,
    /// Answers the child's own tap: cuts the one speaking short with a quick fade.
    Answer,
};

/// Plays sound effects, voices and one piece of looping music. Voices speak one at a time, and
/// music and loops make way for them; whatever stops fades out. With no sound device it stays
/// silent and otherwise behaves the same.
class Audio {
public:
    enum class Kind { Effect, Music };
    /// Told the name, as the game gave it, of each sound that starts.
    using Observer = std::function<void(Kind, const std::string&)>;

    /// Longer effects are refused by name: each is decoded whole, and ours last under 4 s.
    static constexpr double kLongestEffectSeconds = 8;
    /// What a stop fades over.
    static constexpr double kStopSeconds = 0.03;

    Audio();
    ~Audio();

    /// False when there is no sound device.
    bool open();
    void close();
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    /// The world's time moves on; the host calls it every step.
    void advance(double seconds);

    /// `kNoSound` when the file is missing, damaged or too long. A child's quick taps each play,
    /// but never a pile of copies of one effect at once.
    SoundId playEffect(const std::string& name, bool loops = false);
    void playVoice(const std::string& name, Voice voice);
    /// An id that has finished, or never was, is ignored.
    void stopEffect(SoundId id);
    /// Waiting voices are forgotten too.
    void stopAllEffects();
    int countLoopingEffects() const;

    /// Starts from the beginning, in place of the music that is on.
    void playMusic(const std::string& name);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// The name of the music that is on, paused or not; empty for none.
    const std::string& getMusic() const { return music_; }
    bool isMusicPaused() const { return musicPaused_; }

    /// From now on the mix is made as the world advances, in place of the device, and kept, so
    /// that what is heard can be measured. Needs `open`.
    void record();
    /// What was mixed since `record` or the last call.
    Bus::Taps takeRecording();

private:
    class Mixer;
    struct Loaded {
        Clip clip;
        double seconds = 0;
    };
    struct Copy {
        SoundId id;
        double until;
    };

    /// Reports what it can't load.
    std::optional<Loaded> load(const std::string& name);
    SoundId start(const std::string& name, bool loops, Part part, double delay = 0);
    /// Fades out the oldest copy of the effect when too many play.
    void makeRoomFor(const std::string& name);
    /// Starts the voice now, or that much later.
    void speak(const std::string& name, double delay);
    void startWaitingVoice();
    bool isSpeaking() const;

    std::unique_ptr<Mixer> mixer_;
    Observer observer_;
    SoundId lastId_ = 0;
    double clock_ = 0;
    double lastLength_ = 0;
    std::unordered_map<std::string, std::vector<Copy>> copies_;
    Copy speaking_{kNoSound, 0};
    std::vector<std::string> waiting_;
    std::string music_;
    bool musicPaused_ = false;
    /// Where the mix is written as it is recorded, if anywhere.
    std::string recordingFile_;
};

Audio& audio();

}  // namespace engine
