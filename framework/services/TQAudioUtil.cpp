#include "framework/services/TQAudioUtil.h"

#include <cstdlib>

#include "engine/files/Settings.h"

using namespace engine;

namespace {

constexpr const char* kSoundSetting = "sound";

}  // namespace

SoundId TQAudioUtil::playEffect(const std::string& path, bool loop) {
    return getAudioState() ? audio().playEffect(path, loop) : kNoSound;
}

SoundId TQAudioUtil::playRandomEffect(const std::vector<std::string>& paths) {
    return paths.empty() ? kNoSound : playEffect(paths[lrand48() % paths.size()]);
}

void TQAudioUtil::playVoice(const std::string& path, Voice voice) {
    if (getAudioState()) audio().playVoice(path, voice);
}

void TQAudioUtil::playRandomVoice(const std::vector<std::string>& paths, Voice voice) {
    if (!paths.empty()) playVoice(paths[lrand48() % paths.size()], voice);
}

void TQAudioUtil::stopEffectBySoundId(SoundId id) {
    audio().stopEffect(id);
}

void TQAudioUtil::stopAllEffect() {
    audio().stopAllEffects();
}

void TQAudioUtil::playBackGroundMusic(const std::string& path) {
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
    if (!getAudioState()) stopAllEffect();
    playBackGroundMusic(music_);
}
