#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/Mp3.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFrameBytes = kSpeakers * sizeof(float);
/// Decoded effects are large, so only the most recent are kept, up to this many bytes: more than
/// the sounds of any one station, the make-up station's 7.4 MB the most, so that a station rarely
/// decodes a sound twice, while the stations before it are let go.
constexpr std::size_t kKeptBytes = 10 << 20;
/// A voice cut short fades this fast, and the one that cut it in starts as it ends.
constexpr double kCutSeconds = 0.06;
/// Between two voices, a breath.
constexpr double kVoiceGapSeconds = 0.15;
/// No more copies of one effect than these play at once: the oldest gives way.
constexpr std::size_t kMostCopies = 3;
/// Music that starts fades in over this, in case its first sample isn't silence.
constexpr double kMusicFadeInSeconds = 0.005;
/// Where `SALON_SOUND_RECORDING` names a file, the mix is recorded there as the world advances:
/// for each frame, the six taps of `Bus::Taps` as 32-bit floats, the counts and ids divided by
/// `kCountScale` to keep them under full scale. Effects and voices are numbered in the order in
/// which they start, from 1.
constexpr const char* kRecordingVariable = "SALON_SOUND_RECORDING";
constexpr float kCountScale = 65536;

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

/// The whole sound, decoded; none when the decoder fails.
std::optional<Clip> decodeWhole(const std::string& bytes) {
    // There is no typed load for effects, but the mixer decodes a stream that opens with an ID3
    // tag or a Layer III frame as MP3, and nothing else gets here.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(streamOf(bytes).get(), SDL_FALSE);
    if (!chunk) return std::nullopt;
    const std::shared_ptr<Mix_Chunk> owner(chunk, Mix_FreeChunk);
    return Clip{owner, reinterpret_cast<const float*>(chunk->abuf), chunk->alen / kFrameBytes};
}

void writeRecording(const std::string& path, const Bus::Taps& taps) {
    std::ofstream file(path, std::ios::binary | std::ios::app);
    for (std::size_t frame = 0; frame < taps.mixed.size(); ++frame) {
        const float values[] = {taps.mixed[frame],
                                taps.voices[frame],
                                static_cast<float>(taps.speaking[frame]) / kCountScale,
                                static_cast<float>(taps.speaker[frame]) / kCountScale,
                                static_cast<float>(taps.stops[frame]) / kCountScale,
                                static_cast<float>(taps.starts[frame]) / kCountScale};
        file.write(reinterpret_cast<const char*>(values), sizeof values);
    }
}

}  // namespace

/// The sound device, whose thread runs the bus after the mixer has streamed the music in; or,
/// while recording, the bus run as the world advances.
class Audio::Mixer {
public:
    Mixer() { Mix_SetPostMix(mixDevice, this); }

    ~Mixer() {
        Mix_SetPostMix(nullptr, nullptr);
        haltMusic();
        recent_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::optional<Clip> decode(const std::string& path, const std::string& bytes) {
        if (const auto known = std::ranges::find(recent_, path, &Decoded::path);
            known != recent_.end()) {
            recent_.splice(recent_.begin(), recent_, known);
            return known->clip;
        }
        auto clip = decodeWhole(bytes);
        if (!clip) return std::nullopt;
        keptBytes_ += clip->frames * kFrameBytes;
        recent_.push_front({path, *clip});
        while (keptBytes_ > kKeptBytes && recent_.size() > 1) {
            keptBytes_ -= recent_.back().clip.frames * kFrameBytes;
            recent_.pop_back();
        }
        return clip;
    }

    void play(SoundId id, Clip clip, bool loops, Part part, double delay) {
        const std::lock_guard lock(mutex_);
        bus_.start(id, std::move(clip), loops, part,
                   static_cast<std::size_t>(std::lround(delay * Bus::kRate)));
    }

    void stop(SoundId id, double seconds) {
        const std::lock_guard lock(mutex_);
        bus_.stop(id, seconds);
    }

    void stopAll() {
        const std::lock_guard lock(mutex_);
        bus_.stopAll(kStopSeconds);
    }

    int countLoops() const {
        const std::lock_guard lock(mutex_);
        return bus_.countPlaying(Part::Loop);
    }

    /// The music in place of what plays, after it has faded out.
    bool playMusic(const std::string& path) {
        auto bytes = readMp3(path);
        if (!bytes) return false;
        if (recording_) {
            const auto clip = decodeWhole(*bytes);
            if (!clip) return false;
            stopMusic();
            musicId_ = --lastMusicId_;
            play(musicId_, *clip, true, Part::Music, 0);
            return true;
        }
        auto music = std::make_unique<Music>(std::move(*bytes));
        if (!music->music) return false;
        nextMusic_ = std::move(music);
        changingMusic_ = true;
        stopMusic();
        return true;
    }

    /// Fades the music out; it halts once it is silent.
    void stopMusic() {
        if (recording_) {
            stop(musicId_, kStopSeconds);
            return;
        }
        const std::lock_guard lock(mutex_);
        bus_.fadeStream(0, kStopSeconds);
    }

    void advance(double seconds) {
        if (recording_) {
            const std::lock_guard lock(mutex_);
            owedFrames_ += seconds * Bus::kRate;
            const int frames = static_cast<int>(owedFrames_);
            owedFrames_ -= frames;
            buffer_.assign(static_cast<std::size_t>(frames) * kSpeakers, 0);
            bus_.mix(buffer_.data(), frames, &taps_);
            return;
        }
        if (!changingMusic_ || !isStreamSilent()) return;
        changingMusic_ = false;
        music_ = std::move(nextMusic_);
        if (!music_ || Mix_PlayMusic(music_->music.get(), -1) != 0) return;
        const std::lock_guard lock(mutex_);
        bus_.fadeStream(1, kMusicFadeInSeconds);
    }

    /// Stopping music, rather than replacing it, leaves nothing to play next.
    void endMusic() {
        nextMusic_.reset();
        changingMusic_ = true;
        stopMusic();
    }

    void record() {
        // The device's thread holds its own lock while it waits for ours: take ours after.
        Mix_SetPostMix(nullptr, nullptr);
        haltMusic();
        const std::lock_guard lock(mutex_);
        recording_ = true;
    }

    Bus::Taps takeRecording() {
        const std::lock_guard lock(mutex_);
        return std::exchange(taps_, {});
    }

private:
    struct Decoded {
        std::string path;
        Clip clip;
    };

    static void mixDevice(void* mixer, Uint8* stream, int bytes) {
        auto& self = *static_cast<Mixer*>(mixer);
        const std::lock_guard lock(self.mutex_);
        self.bus_.mix(reinterpret_cast<float*>(stream), bytes / kFrameBytes);
    }

    bool isStreamSilent() const {
        const std::lock_guard lock(mutex_);
        return bus_.isStreamSilent() || !music_;
    }

    void haltMusic() {
        music_.reset();
        nextMusic_.reset();
    }

    mutable std::mutex mutex_;
    Bus bus_;
    std::list<Decoded> recent_;
    std::size_t keptBytes_ = 0;
    /// Music is read from its stream as it plays, and freed before it.
    struct Music {
        explicit Music(std::string file) : bytes(std::move(file)), stream(streamOf(bytes)) {
            music.reset(Mix_LoadMUSType_RW(stream.get(), MUS_MP3, SDL_FALSE));
        }

        std::string bytes;
        Stream stream;
        std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music{nullptr, Mix_FreeMusic};
    };
    std::unique_ptr<Music> music_;
    /// What plays once the music on has faded out, if the music is changing: null for nothing.
    std::unique_ptr<Music> nextMusic_;
    bool changingMusic_ = false;

    bool recording_ = false;
    Bus::Taps taps_;
    std::vector<float> buffer_;
    double owedFrames_ = 0;
    // Music that is recorded plays on the bus under ids of its own.
    SoundId musicId_ = kNoSound, lastMusicId_ = kNoSound;
};

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::open() {
    if (mixer_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Float samples add up past full scale without clipping, so that the limiter sees the sum.
    if (Mix_OpenAudio(Bus::kRate, AUDIO_F32SYS, kSpeakers, kBufferFrames) != 0 ||
        !Mix_QuerySpec(&rate, &format, &channels) || rate != Bus::kRate || format != AUDIO_F32SYS ||
        channels != kSpeakers) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_ = std::make_unique<Mixer>();
    if (const char* path = std::getenv(kRecordingVariable)) {
        recordingFile_ = path;
        std::ofstream(recordingFile_, std::ios::binary | std::ios::trunc);
        record();
    }
    return true;
}

void Audio::close() {
    if (mixer_ && !recordingFile_.empty()) writeRecording(recordingFile_, mixer_->takeRecording());
    recordingFile_.clear();
    music_.clear();
    stopAllEffects();
    mixer_.reset();
}

void Audio::advance(double seconds) {
    clock_ += seconds;
    startWaitingVoice();
    if (mixer_) mixer_->advance(seconds);
    if (mixer_ && !recordingFile_.empty()) writeRecording(recordingFile_, mixer_->takeRecording());
}

std::optional<Audio::Loaded> Audio::load(const std::string& name) {
    const std::string path = files().resolve(name);
    const auto bytes = readMp3(path);
    const auto seconds = bytes ? mp3Seconds(*bytes) : std::nullopt;
    if (!seconds) {
        reportBadFile(name);
        return std::nullopt;
    }
    if (*seconds > kLongestEffectSeconds) {
        logLine("Sound effect longer than %g s, not played: %s", kLongestEffectSeconds,
                name.c_str());
        return std::nullopt;
    }
    if (!mixer_) return Loaded{{}, *seconds};
    const auto clip = mixer_->decode(path, *bytes);
    if (!clip) {
        reportBadFile(name);
        return std::nullopt;
    }
    return Loaded{*clip, clip->seconds()};
}

SoundId Audio::start(const std::string& name, bool loops, Part part, double delay) {
    const auto loaded = load(name);
    if (!loaded) return kNoSound;
    if (mixer_) mixer_->play(lastId_ + 1, loaded->clip, loops, part, delay);
    lastLength_ = loaded->seconds;
    if (observer_) observer_(Kind::Effect, name);
    return ++lastId_;
}

void Audio::makeRoomFor(const std::string& name) {
    auto& copies = copies_[name];
    std::erase_if(copies, [this](const Copy& copy) { return copy.until <= clock_; });
    if (copies.size() >= kMostCopies) {
        if (mixer_) mixer_->stop(copies.front().id, kCutSeconds);
        copies.erase(copies.begin());
    }
}

SoundId Audio::playEffect(const std::string& name, bool loops) {
    if (name.empty()) return kNoSound;
    if (!loops) makeRoomFor(name);
    const SoundId id = start(name, loops, loops ? Part::Loop : Part::Effect);
    if (id != kNoSound && !loops) copies_[name].push_back({id, clock_ + lastLength_});
    return id;
}

bool Audio::isSpeaking() const {
    return speaking_.id != kNoSound && clock_ < speaking_.until;
}

void Audio::playVoice(const std::string& name, Voice voice) {
    if (name.empty()) return;
    if (!isSpeaking() && waiting_.empty()) return speak(name, 0);
    switch (voice) {
        case Voice::Praise:
            return;
        case Voice::Instruction:
            if (std::ranges::find(waiting_, name) == waiting_.end()) waiting_.push_back(name);
            return;
        case Voice::Answer:
            if (!isSpeaking()) return speak(name, 0);
            if (mixer_) mixer_->stop(speaking_.id, kCutSeconds);
            return speak(name, kCutSeconds);
    }
}

void Audio::speak(const std::string& name, double delay) {
    const SoundId id = start(name, false, Part::Voice, delay);
    if (id != kNoSound) speaking_ = {id, clock_ + delay + lastLength_ + kVoiceGapSeconds};
}

void Audio::startWaitingVoice() {
    if (waiting_.empty() || isSpeaking()) return;
    const std::string name = waiting_.front();
    waiting_.erase(waiting_.begin());
    speak(name, 0);
}

void Audio::stopEffect(SoundId id) {
    if (id == kNoSound) return;
    if (mixer_) mixer_->stop(id, kStopSeconds);
    if (id == speaking_.id) speaking_ = {kNoSound, 0};
}

void Audio::stopAllEffects() {
    if (mixer_) mixer_->stopAll();
    speaking_ = {kNoSound, 0};
    waiting_.clear();
    copies_.clear();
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
    if (mixer_) mixer_->endMusic();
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

void Audio::record() {
    if (mixer_) mixer_->record();
}

Bus::Taps Audio::takeRecording() {
    return mixer_ ? mixer_->takeRecording() : Bus::Taps{};
}

Audio& audio() {
    static auto& instance = *new Audio;
    return instance;
}

}  // namespace engine
