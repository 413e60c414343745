#include "engine/audio/Bus.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

/// What the rest is turned down to while a voice speaks, as the natural log of the gain. The loops
/// that a child rubs are brush and water noises, as loud as the voices in the band where speech
/// is understood; effects are turned down least, so that a tap is still heard.
constexpr float kNepersPerDecibel = 0.11512925f;
constexpr float kMusicUnderVoice = -14 * kNepersPerDecibel;
constexpr float kLoopUnderVoice = -28 * kNepersPerDecibel;
constexpr float kEffectUnderVoice = -22 * kNepersPerDecibel;
/// Nine tenths of the way in about 50 ms as a voice starts and 300 ms once it ends.
constexpr float kDuckAttack = 1 / (0.05f / 2.3f * Bus::kRate);
constexpr float kDuckRelease = 1 / (0.3f / 2.3f * Bus::kRate);
/// A voice starts this late, so that it is heard over what has already made way.
constexpr std::size_t kVoiceLeadFrames = Bus::kRate * 40 / 1000;
/// How near a gain must come to where it is going to be taken as there.
constexpr float kSettled = 1e-4f;
/// The limiter gives the gain back over about 150 ms.
constexpr float kLimiterRelease = 1 / (0.15f / 2.3f * Bus::kRate);

bool isOver(float gain, float fadeStep) {
    return fadeStep > 0 && gain <= 0;
}

}  // namespace

double Clip::seconds() const {
    return static_cast<double>(frames) / Bus::kRate;
}

Bus::Bus() {
    wanted_.fill(1);
    released_.fill(1);
    sources_.reserve(32);
}

void Bus::start(int id, Clip clip, bool loops, Part part, std::size_t delayFrames) {
    if (!clip.samples || clip.frames == 0) return;
    if (part == Part::Voice) delayFrames += kVoiceLeadFrames;
    sources_.push_back({id, std::move(clip), loops, part, delayFrames});
}

void Bus::stop(int id, double seconds) {
    const float step = 1 / std::max(1.0f, static_cast<float>(seconds * kRate));
    for (Source& source : sources_) {
        if (source.id != id || source.fadeStep > 0) continue;
        // One that hasn't started yet ends without a sound.
        source.fadeStep = source.delay > 0 ? 1 : step;
        if (source.delay > 0) source.gain = 0;
        ++stopsBegun_;
    }
}

void Bus::stopAll(double seconds) {
    for (const Source& source : sources_) {
        if (source.part != Part::Music) stop(source.id, seconds);
    }
}

int Bus::countPlaying(Part part) const {
    return static_cast<int>(std::ranges::count_if(sources_, [part](const Source& source) {
        return source.part == part && source.fadeStep == 0;
    }));
}

void Bus::fadeStream(float gain, double seconds) {
    streamTarget_ = gain;
    streamStep_ =
        std::abs(gain - streamGain_) / std::max(1.0f, static_cast<float>(seconds * kRate));
}

void Bus::nextDuck(bool speaking) {
    const float target = speaking ? 1.0f : 0.0f;
    duck_ += (target - duck_) * (speaking ? kDuckAttack : kDuckRelease);
    // Settled, so that the gains aren't worked out anew at every frame.
    if (std::abs(target - duck_) < kSettled) duck_ = target;
    if (duck_ != gainsDuck_) {
        gainsDuck_ = duck_;
        musicGain_ = std::exp(duck_ * kMusicUnderVoice);
        loopGain_ = std::exp(duck_ * kLoopUnderVoice);
        effectGain_ = std::exp(duck_ * kEffectUnderVoice);
    }
}

float Bus::nextLimit(float left, float right) {
    // The peak between the two frames before last, as a cubic through four frames sees it.
    const auto between = [](std::array<float, 4>& recent, float sample) {
        recent = {recent[1], recent[2], recent[3], sample};
        return std::abs((9 * (recent[1] + recent[2]) - recent[0] - recent[3]) / 16);
    };
    const float peak = std::max({std::abs(left), std::abs(right), between(recentLeft_, left),
                                 between(recentRight_, right)});
    // The least gain that the frames in the hold want, taken at once and given back slowly,
    // then averaged over the look-ahead so that it moves as a ramp. The least is looked for
    // again only when it leaves the hold.
    const float wanted = peak > kCeiling ? kCeiling / peak : 1;
    float& held = wanted_[at_ % kHoldFrames];
    const bool leastLeaves = held == least_ && least_ < 1;
    held = wanted;
    if (wanted <= least_) {
        least_ = wanted;
    } else if (leastLeaves) {
        least_ = std::ranges::min(wanted_);
    }
    const float least = least_;
    release_ = least < release_ ? least : release_ + (least - release_) * kLimiterRelease;
    float& slot = released_[at_ % kLookAheadFrames];
    releasedSum_ += release_ - slot;
    slot = release_;
    if (at_ % kLookAheadFrames == kLookAheadFrames - 1) {
        releasedSum_ = 0;
        for (const float gain : released_) releasedSum_ += gain;
    }
    ++at_;
    return std::min(1.0f, static_cast<float>(releasedSum_ / kLookAheadFrames));
}

void Bus::mix(float* stream, int frames, Taps* taps) {
    const bool speaking = countPlaying(Part::Voice) > 0;
    for (int frame = 0; frame < frames; ++frame) {
        float* out = stream + 2 * frame;
        std::array<float, 2> music{out[0] * streamGain_, out[1] * streamGain_}, loops{}, rest{},
            voices{};
        if (streamGain_ != streamTarget_) {
            streamGain_ = streamGain_ < streamTarget_
                              ? std::min(streamTarget_, streamGain_ + streamStep_)
                              : std::max(streamTarget_, streamGain_ - streamStep_);
            if (streamGain_ == streamTarget_) streamStep_ = 0;
        }
        int sounding = 0, speaker = 0, starts = 0;
        for (Source& source : sources_) {
            if (source.delay > 0) {
                --source.delay;
                continue;
            }
            if (isOver(source.gain, source.fadeStep) || source.position >= source.clip.frames) {
                continue;
            }
            auto& into = source.part == Part::Voice   ? voices
                         : source.part == Part::Loop  ? loops
                         : source.part == Part::Music ? music
                                                      : rest;
            starts += source.position == 0;
            const float* sample = source.clip.samples + 2 * source.position;
            into[0] += sample[0] * source.gain;
            into[1] += sample[1] * source.gain;
            if (source.part == Part::Voice) {
                ++sounding;
                speaker = source.id;
            }
            source.gain = std::max(0.0f, source.gain - source.fadeStep);
            if (++source.position == source.clip.frames && source.loops) source.position = 0;
        }
        nextDuck(speaking);
        std::array<float, 2> sum;
        for (int side = 0; side < 2; ++side) {
            sum[side] = music[side] * musicGain_ + loops[side] * loopGain_ +
                        rest[side] * effectGain_ + voices[side];
        }
        const float gain = nextLimit(sum[0], sum[1]);
        Delayed& delayed = delayed_[at_ % kDelayFrames];
        out[0] = delayed.left * gain;
        out[1] = delayed.right * gain;
        if (taps) {
            taps->mixed.push_back(out[0]);
            taps->voices.push_back(delayed.voice * gain);
            taps->speaking.push_back(delayed.speaking);
            taps->speaker.push_back(delayed.speaker);
            taps->stops.push_back(delayed.stops);
            taps->starts.push_back(delayed.starts);
        }
        delayed = {sum[0], sum[1], voices[0], sounding, speaker, std::exchange(stopsBegun_, 0),
                   starts};
    }
    std::erase_if(sources_, [](const Source& source) {
        return isOver(source.gain, source.fadeStep) ||
               (!source.loops && source.position >= source.clip.frames);
    });
}

}  // namespace engine
