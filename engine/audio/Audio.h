#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Names one playing of a sound effect; ids count up from 1 and never repeat.
using SoundId = int;
inline constexpr SoundId kNoSound = -1;

/// Plays sound effects and one piece of looping music. With no sound device it stays silent and
/// otherwise behaves the same.
class Audio {
public:
    enum class Kind { Effect, Music };
    /// Told the name, as the game gave it, of each sound that starts.
    using Observer = std::function<void(Kind, const std::string&)>;

    Audio();
    ~Audio();

    /// False when there is no sound device.
    bool open();
    void close();
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    /// `kNoSound` when the file is missing or damaged.
    SoundId playEffect(const std::string& name, bool loops = false);
    /// An id that has finished, or never was, is ignored.
    void stopEffect(SoundId id);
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

private:
    class Mixer;

    std::unique_ptr<Mixer> mixer_;
    Observer observer_;
    SoundId lastId_ = 0;
    std::string music_;
    bool musicPaused_ = false;
};

Audio& audio();

}  // namespace engine
