#include "engine/audio/Bus.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

/// Stereo frames that the test keeps alive as long as the bus plays them.
struct Sound {
    std::vector<float> samples;

    Clip clip() const { return {nullptr, samples.data(), samples.size() / 2}; }
};

Sound makeSound(std::size_t frames, const std::function<float(std::size_t)>& sample) {
    Sound sound;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        sound.samples.insert(sound.samples.end(), 2, sample(frame));
    }
    return sound;
}

/// The bus's output over that many frames, with nothing streamed in; the left side.
std::vector<float> mixOut(Bus& bus, int frames) {
    std::vector<float> stream(2 * static_cast<std::size_t>(frames));
    bus.mix(stream.data(), frames);
    std::vector<float> left;
    for (int frame = 0; frame < frames; ++frame) left.push_back(stream[2 * frame]);
    return left;
}

float greatestStep(const std::vector<float>& samples) {
    float step = 0;
    for (std::size_t at = 1; at < samples.size(); ++at) {
        step = std::max(step, std::abs(samples[at] - samples[at - 1]));
    }
    return step;
}

TEST(BusTest, TwentyClicksAtOnceStayUnderFullScaleBetweenTheSamplesToo) {
    // A tap's click: a sharp edge, then a ring that dies away, peaking at -3 dBFS alone.
    const Sound click = makeSound(2000, [](std::size_t frame) {
        return 0.7f * std::exp(-static_cast<float>(frame) / 300) *
               std::sin(2 * std::numbers::pi_v<float> * 3000 * frame / Bus::kRate + 1);
    });
    Bus bus;
    for (int copy = 0; copy < 20; ++copy) bus.start(copy + 1, click.clip(), false, Part::Effect);
    const std::vector<float> out = mixOut(bus, 4000);
    const float loudest = std::ranges::max(out, {}, [](float sample) { return std::abs(sample); });
    EXPECT_LE(std::abs(loudest), Bus::kCeiling);
    EXPECT_GT(std::abs(loudest), Bus::kCeiling * 0.9f) << "turned down far more than needed";
    // Between the samples, by an 8-tap half-band interpolation, under -1 dBFS.
    float between = 0;
    for (std::size_t at = 4; at + 4 < out.size(); ++at) {
        const float value = (150 * (out[at] + out[at + 1]) - 25 * (out[at - 1] + out[at + 2]) +
                             3 * (out[at - 2] + out[at + 3])) /
                            256;
        between = std::max(between, std::abs(value));
    }
    EXPECT_LT(between, 0.891f);
}

TEST(BusTest, WhatStopsFadesOutInsteadOfJumpingToSilence) {
    // A loop held at half scale, where any cut would be a step of 0.5; then the same for music
    // streamed in from the device.
    const Sound level = makeSound(1000, [](std::size_t) { return 0.5f; });
    Bus bus;
    bus.start(1, level.clip(), true, Part::Loop);
    mixOut(bus, 3000);
    bus.stop(1, 0.03);
    const std::vector<float> loop = mixOut(bus, 3000);
    EXPECT_LT(greatestStep(loop), 0.001f);
    EXPECT_EQ(loop.back(), 0);
    EXPECT_EQ(bus.countPlaying(Part::Loop), 0);

    std::vector<float> stream(6000, 0.5f);
    bus.mix(stream.data(), 3000);
    const float before = stream.back();
    bus.fadeStream(0, 0.03);
    std::ranges::fill(stream, 0.5f);
    bus.mix(stream.data(), 3000);
    std::vector<float> music{before};
    for (std::size_t at = 0; at < stream.size(); at += 2) music.push_back(stream[at]);
    EXPECT_LT(greatestStep(music), 0.001f);
    EXPECT_EQ(music.back(), 0);
    EXPECT_TRUE(bus.isStreamSilent());
}

}  // namespace
