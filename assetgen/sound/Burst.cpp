#include "assetgen/sound/Burst.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {
namespace {

constexpr double kDefaultEdge = 0.003;
constexpr double kFlutterDepth = 0.3;
constexpr double kHighestHertz = 16000;

/// A state-variable band-pass filter, which stays stable while its centre moves.
class BandPass {
public:
    double pass(double input, double hertz, double q) {
        const double g = std::tan(std::numbers::pi * hertz / kSampleRate);
        const double band = (band_ + g * (input - low_)) / (1 + g * (g + 1 / q));
        band_ = 2 * band - band_;
        low_ += 2 * g * band;
        return band / q;
    }

private:
    double band_ = 0;
    double low_ = 0;
};

/// Rises over the attack and falls over the release. Two that overlap by their edges add up to a
/// steady power, which is how noise is looped.
struct Envelope {
    double length, attack, release, decay;

    double at(double time) const {
        const auto edge = [](double elapsed, double span) {
            return elapsed < span ? std::sin(kTurn / 4 * elapsed / span) : 1;
        };
        const double fallen = decay > 0 ? std::exp(-time / decay) : 1;
        return edge(time, attack) * edge(length - time, release) * fallen;
    }
};

/// The frequency at a share of the way along a path, gliding evenly in pitch between its points.
double glide(const std::vector<double>& path, double share) {
    const double place = share * static_cast<double>(path.size() - 1);
    const auto point = static_cast<std::size_t>(place);
    const double next = path[std::min(point + 1, path.size() - 1)];
    return path[point] * std::pow(next / path[point], place - static_cast<double>(point));
}

}  // namespace

Signal renderBurst(const Source& layer, double shift, Dice& dice) {
    const bool isNoise = layer.contains("noise");
    const auto path = oneOrMany<double>(layer.at(isNoise ? "noise" : "tone"));
    if (path.empty()) throw std::runtime_error("a glide needs a frequency");
    const Envelope envelope{layer.at("length"), layer.value("attack", kDefaultEdge),
                            layer.value("release", kDefaultEdge), layer.value("decay", 0.0)};
    const double q = layer.value("q", 1.0);
    const double flutterHertz = layer.value("flutter", 0.0);
    const double ratio = ratioOf(shift);

    Signal burst(samplesIn(envelope.length));
    BandPass first, second;
    double phase = 0;
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double hertz = std::min(ratio * glide(path, time / envelope.length), kHighestHertz);
        double sample = std::sin(phase);
        phase += kTurn * hertz / kSampleRate;
        if (isNoise) {
            // The narrower the band, the less of the noise's power passes.
            const double makeUp = std::sqrt(kSampleRate * q / hertz);
            sample = makeUp * second.pass(first.pass(dice.spread(), hertz, q), hertz, q);
        }
        const double flutter = 1 - kFlutterDepth * (1 - std::cos(kTurn * flutterHertz * time));
        burst[i] = static_cast<float>(sample * flutter * envelope.at(time));
    }
    return burst;
}

}  // namespace assetgen::sound
