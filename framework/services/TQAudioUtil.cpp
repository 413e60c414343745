/*
 * Passes sound requests on to the audio engine, or collects them for later. Each play or stop call
 * first offers itself to keeps, which stores it only while keepSoundsOf runs, and then returns at
 * once. A stored call goes through the same method again when it is replayed, so the sound switch
 * is read at that time.
 */
#include "framework/services/TQAudioUtil.h"

#include <cstdlib>
#include <utility>

#include "engine/files/Settings.h"

using namespace engine;

namespace {

constexpr const char* kSoundSetting = "sound";

}  // namespace

TQAudioUtil::Sounds TQAudioUtil::keepSoundsOf(const std::function<void()>& make) {
    Sounds sounds;
    // The former list is put back before returning, since this one is local. Calls can therefore
    // nest, with the inner sounds going to the inner list alone.
    Sounds* const outer = std::exchange(kept_, &sounds);
    make();
    kept_ = outer;
    return sounds;
}

bool TQAudioUtil::keeps(std::function<void()> call) {
    if (kept_) kept_->push_back(std::move(call));
    return kept_ != nullptr;
}

SoundId TQAudioUtil::playEffect(const std::string& path, bool loop) {
    // The lambda holds a copy of the path, as the caller's string may be gone by the time it runs.
    if (keeps([=, this] { playEffect(path, loop); })) return kNoSound;
    return getAudioState() ? audio().playEffect(path, loop) : kNoSound;
}

SoundId TQAudioUtil::playRandomEffect(const std::vector<std::string>& paths) {
    // The whole choice is kept, so the random pick is made at replay.
    if (keeps([=, this] { playRandomEffect(paths); })) return kNoSound;
    // The check for an empty list also prevents a division by zero in the remainder.
    return paths.empty() ? kNoSound : playEffect(paths[lrand48() % paths.size()]);
}

void TQAudioUtil::playVoice(const std::string& path, Voice voice) {
    if (keeps([=, this] { playVoice(path, voice); })) return;
    if (getAudioState()) audio().playVoice(path, voice);
}

void TQAudioUtil::playRandomVoice(const std::vector<std::string>& paths, Voice voice) {
    if (keeps([=, this] { playRandomVoice(paths, voice); })) return;
    if (!paths.empty()) playVoice(paths[lrand48() % paths.size()], voice);
}

void TQAudioUtil::stopEffectBySoundId(SoundId id) {
    if (keeps([=, this] { stopEffectBySoundId(id); })) return;
    audio().stopEffect(id);
}

void TQAudioUtil::stopAllEffect() {
    if (keeps([this] { stopAllEffect(); })) return;
    audio().stopAllEffects();
}

void TQAudioUtil::playBackGroundMusic(const std::string& path) {
    if (keeps([=, this] { playBackGroundMusic(path); })) return;
    // Remembered even while sound is off, so that switchAllAudio can start it later.
    music_ = path;
    if (!getAudioState() || path.empty()) {
        audio().stopMusic();
    } else if (audio().getMusic() != path) {
        audio().playMusic(path);
    }
}

bool TQAudioUtil::getAudioState() const {
    return settings::getFlag(kSoundSetting, true);
}

void TQAudioUtil::switchAllAudio() {
    settings::setFlag(kSoundSetting, !getAudioState());
    // The flag has changed by now, so this asks for the new state.
    if (!getAudioState()) stopAllEffect();
    // Stops the music if sound is now off, or starts the remembered path if it is on.
    playBackGroundMusic(music_);
}
