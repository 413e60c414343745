#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <list>
#include <optional>
#include <string>

#include "engine/audio/Mp3.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 16;
/// Decoded effects are large, so only the most recent are kept.
constexpr std::size_t kKeptEffects = 24;
constexpr int kForever = -1;
constexpr int kAllChannels = -1;

/// The bytes of a sound file, when they are MP3: the only kind of sound in the package.
std::optional<std::string> readMp3(const std::string& path) {
    auto bytes = FileSystem::readPath(path);
    return bytes && isMp3(*bytes) ? bytes : std::nullopt;
}

/// Closed here, never by the mixer, which doesn't close every stream that it fails to read.
using Stream = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

Stream streamOf(const std::string& bytes) {
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

}  // namespace

/// The sound device.
class Audio::Mixer {
public:
    ~Mixer() {
        stopMusic();
        stopAll();
        recent_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool play(const std::string& path, bool loops, SoundId id) {
        const Chunk chunk = decode(path);
        if (!chunk) return false;
        const int channel = findChannel();
        Mix_PlayChannel(channel, chunk.get(), loops ? kForever : 0);
        channels_[channel] = {id, loops, chunk};
        return true;
    }

    void stop(SoundId id) {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (channels_[channel].id != id) continue;
            Mix_HaltChannel(channel);
            channels_[channel] = {};
        }
    }

    void stopAll() {
        Mix_HaltChannel(kAllChannels);
        channels_ = {};
    }

    int countLoops() const {
        return static_cast<int>(std::ranges::count(channels_, true, &Channel::loops));
    }

    bool playMusic(const std::string& path) {
        stopMusic();
        auto bytes = readMp3(path);
        if (!bytes) return false;
        musicBytes_ = std::move(*bytes);
        musicStream_ = streamOf(musicBytes_);
        music_.reset(Mix_LoadMUSType_RW(musicStream_.get(), MUS_MP3, SDL_FALSE));
        return music_ && Mix_PlayMusic(music_.get(), kForever) == 0;
    }

    void stopMusic() {
        music_.reset();
        musicStream_.reset();
        musicBytes_.clear();
    }

private:
    using Chunk = std::shared_ptr<Mix_Chunk>;
    struct Channel {
        SoundId id = kNoSound;
        bool loops = false;
        Chunk chunk;
    };
    struct Decoded {
        std::string path;
        Chunk chunk;
    };

    Chunk decode(const std::string& path) {
        if (const auto known = std::ranges::find(recent_, path, &Decoded::path);
            known != recent_.end()) {
            recent_.splice(recent_.begin(), recent_, known);
            return known->chunk;
        }
        const auto bytes = readMp3(path);
        if (!bytes) return nullptr;
        // There is no typed load for effects, but the mixer decodes a stream that opens with an
        // ID3 tag or a Layer III frame as MP3, and nothing else gets here.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(streamOf(*bytes).get(), SDL_FALSE);
        if (!chunk) return nullptr;
        if (recent_.size() == kKeptEffects) recent_.pop_back();
        return recent_.emplace_front(Decoded{path, {chunk, Mix_FreeChunk}}).chunk;
    }

    /// A free channel, or else the one with the oldest sound, sparing loops.
    int findChannel() const {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (!Mix_Playing(channel)) return channel;
        }
        const auto oldest = std::ranges::min_element(channels_, {}, [](const Channel& channel) {
            return std::pair(channel.loops, channel.id);
        });
        return static_cast<int>(oldest - channels_.begin());
    }

    std::array<Channel, kChannels> channels_;
    std::list<Decoded> recent_;
    // Music is read from its stream as it plays, and freed before it.
    std::string musicBytes_;
    Stream musicStream_{nullptr, SDL_RWclose};
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music_{nullptr, Mix_FreeMusic};
};

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::open() {
    if (mixer_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kSpeakers, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    mixer_ = std::make_unique<Mixer>();
    return true;
}

void Audio::close() {
    stopMusic();
    mixer_.reset();
}

SoundId Audio::playEffect(const std::string& name, bool loops) {
    if (name.empty()) return kNoSound;
    const std::string path = files().resolve(name);
    if (!(mixer_ ? mixer_->play(path, loops, lastId_ + 1) : readMp3(path).has_value())) {
        reportBadFile(name);
        return kNoSound;
    }
    if (observer_) observer_(Kind::Effect, name);
    return ++lastId_;
}

void Audio::stopEffect(SoundId id) {
    if (mixer_ && id != kNoSound) mixer_->stop(id);
}

void Audio::stopAllEffects() {
    if (mixer_) mixer_->stopAll();
}

int Audio::countLoopingEffects() const {
    return mixer_ ? mixer_->countLoops() : 0;
}

void Audio::playMusic(const std::string& name) {
    const std::string path = files().resolve(name);
    if (!(mixer_ ? mixer_->playMusic(path) : readMp3(path).has_value())) {
        reportBadFile(name);
        stopMusic();
        return;
    }
    music_ = name;
    resumeMusic();
    if (observer_) observer_(Kind::Music, name);
}

void Audio::stopMusic() {
    if (mixer_) mixer_->stopMusic();
    music_.clear();
}

void Audio::pauseMusic() {
    musicPaused_ = true;
    if (mixer_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    musicPaused_ = false;
    if (mixer_) Mix_ResumeMusic();
}

Audio& audio() {
    static auto& instance = *new Audio;
    return instance;
}

}  // namespace engine
