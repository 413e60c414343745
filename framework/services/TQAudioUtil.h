#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/services/SingleTon.h"

/// The game's way to its sounds, behind one switch that is remembered from run to run.
class TQAudioUtil : public SingleTon<TQAudioUtil> {
public:
    /// What was asked for, each to be asked for again.
    using Sounds = std::vector<std::function<void()>>;

    /// Runs `make` with every sound that it asks for kept, not played or stopped, and returns
    /// them, to be asked for later in the same order: for a scene built before it is shown. A
    /// sound that is kept has no id.
    Sounds keepSoundsOf(const std::function<void()>& make);

    /// `engine::kNoSound` while sound is off.
    engine::SoundId playEffect(const std::string& path, bool loop = false);
    engine::SoundId playRandomEffect(const std::vector<std::string>& paths);
    /// A voice, one at a time: see `engine::Voice` for what happens when another speaks.
    void playVoice(const std::string& path, engine::Voice voice);
    void playRandomVoice(const std::vector<std::string>& paths, engine::Voice voice);
    void stopEffectBySoundId(engine::SoundId id);
    void stopAllEffect();

    /// Music that is already on keeps playing; an empty path stops it. While sound is off the path
    /// is only remembered.
    void playBackGroundMusic(const std::string& path);

    /// Whether sound is on.
    bool getAudioState() const;
    void switchAllAudio();

private:
    /// Whether the call is kept, while `keepSoundsOf` runs.
    bool keeps(std::function<void()> call);

    std::string music_;
    Sounds* kept_ = nullptr;
};
