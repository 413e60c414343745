#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Decoded sound: interleaved stereo frames at `Bus::kRate`, kept alive by its owner.
struct Clip {
    std::shared_ptr<const void> owner;
    const float* samples = nullptr;
    std::size_t frames = 0;

    double seconds() const;
};

/// What a sound is to the mix.
enum class Part {
    /// Answers a touch: turned down least while a voice speaks.
    Effect,
    /// A tool held on the model: turned down while a voice speaks.
    Loop,
    /// Turned down further than a loop while a voice speaks.
    Music,
    /// Speech, which music and loops give way to.
    Voice,
};

/// The game's mix, without a device: it adds up what plays, turns music and loops down while a
/// voice speaks, fades out whatever stops, and limits the peaks of the sum. The sound device's
/// thread runs it, and so does a recording that keeps time with the world.
class Bus {
public:
    static constexpr int kRate = 44100;
    /// Ahead of the output by this much, the limiter turns the sum down before a peak arrives.
    static constexpr int kLookAheadFrames = 64;
    /// Under full scale, for samples and for the peaks between them.
    static constexpr float kCeiling = 0.84f;  // -1.5 dBFS

    /// What a recording keeps of each frame: the left side of the output, the part of it that
    /// voices make, how many voices sound, the id of the one that sounds last, how many sounds
    /// began to fade out there and how many started.
    struct Taps {
        std::vector<float> mixed, voices;
        std::vector<int> speaking, speaker, stops, starts;
    };

    Bus();

    /// `delayFrames` of silence come first. A voice waits a little of its own, while music and
    /// loops give way.
    void start(int id, Clip clip, bool loops, Part part, std::size_t delayFrames = 0);
    /// Fades the sound out over that many seconds; an id that isn't playing is ignored.
    void stop(int id, double seconds);
    /// All but music.
    void stopAll(double seconds);
    int countPlaying(Part part) const;

    /// The music that the device streams into `mix` is faded towards this gain.
    void fadeStream(float gain, double seconds);
    bool isStreamSilent() const { return streamGain_ == 0 && streamStep_ == 0; }

    /// Mixes that many stereo frames into `stream`, which comes in holding the streamed music.
    /// Taps, when given, get what the frames hold appended.
    void mix(float* stream, int frames, Taps* taps = nullptr);

private:
    struct Source {
        int id;
        Clip clip;
        bool loops;
        Part part;
        std::size_t delay;
        std::size_t position = 0;
        float gain = 1;
        /// Taken from the gain at every frame; a sound whose gain reaches 0 is over.
        float fadeStep = 0;
    };
    /// One frame in the limiter's delay: the two sides and the voices' share.
    struct Delayed {
        float left = 0, right = 0, voice = 0;
        int speaking = 0, speaker = 0, stops = 0, starts = 0;
    };
    static constexpr int kHoldFrames = kLookAheadFrames + 4;
    static constexpr int kDelayFrames = kLookAheadFrames + 3;

    /// How far the rest has made way for the voices: 0 while none speaks, 1 while one does, and
    /// in between as it changes. Sets the gains of music, loops and effects to match.
    void nextDuck(bool speaking);
    /// The gain that keeps the frame that entered `kDelayFrames` ago under the ceiling.
    float nextLimit(float left, float right);

    std::vector<Source> sources_;
    int stopsBegun_ = 0;
    float streamGain_ = 1, streamStep_ = 0, streamTarget_ = 1;
    float duck_ = 0;
    // The gains for the duck as it last was.
    float gainsDuck_ = 0, musicGain_ = 1, loopGain_ = 1, effectGain_ = 1;

    // The limiter.
    std::array<float, 4> recentLeft_{}, recentRight_{};
    std::array<float, kHoldFrames> wanted_{};
    float least_ = 1;
    std::array<float, kLookAheadFrames> released_{};
    std::array<Delayed, kDelayFrames> delayed_{};
    double releasedSum_ = kLookAheadFrames;
    float release_ = 1;
    std::size_t at_ = 0;
};

}  // namespace engine
