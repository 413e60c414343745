/*
 * Reduces a picture to a small palette by splitting groups of similar colours. `quantise` folds
 * equal pixels into weighted samples, `cluster` divides the samples into groups, and the mean of
 * each group becomes a palette entry. The clusters are views into one vector of samples that is
 * reordered in place, so it must not grow or move while they are in use.
 */
#include "assetgen/picture/Palette.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <unordered_map>

namespace assetgen {
namespace {

// Indices are single bytes, so this can't be raised without widening them.
constexpr std::size_t kMaxColours = 256;
constexpr int kChannels = 4;
using Point = std::array<double, kChannels>;

/// One distinct colour of the picture.
struct Sample {
    /// Premultiplied, so that an error counts for as much as it shows.
    Point point;
    double count = 0;
    // The position in order of first appearance, which leads back to the pixels once partitioning
    // has shuffled the samples.
    std::size_t id = 0;
};

/// Samples that will share a colour.
struct Cluster {
    std::span<Sample> samples;
    Point mean{};
    int widestChannel = 0;
    // The weighted squared distance from the mean in the widest channel; 0 means there is nothing
    // to split.
    double error = 0;

    // Needs at least one member, or the mean divides by zero.
    explicit Cluster(std::span<Sample> members) : samples(members) {
        double count = 0;
        Point sum{}, squares{};
        for (const Sample& sample : samples) {
            count += sample.count;
            for (int c = 0; c < kChannels; ++c) {
                sum[c] += sample.point[c] * sample.count;
                squares[c] += sample.point[c] * sample.point[c] * sample.count;
            }
        }
        for (int c = 0; c < kChannels; ++c) {
            mean[c] = sum[c] / count;
            // Values 10 and 20, once each, give 500 - 30 * 15 = 50, which is 25 from either side.
            const double spread = squares[c] - sum[c] * mean[c];
            if (samples.size() > 1 && spread > error) {
                error = spread;
                widestChannel = c;
            }
        }
    }

    Rgba colour() const {
        const auto byte = [](double value) {
            return static_cast<std::uint8_t>(std::lround(value));
        };
        // Undoes the premultiplying: a mean red of 64 at alpha 128 becomes 127.5, rounded to 128.
        const double scale = mean[3] > 0 ? 255 / mean[3] : 0;
        return {byte(mean[0] * scale), byte(mean[1] * scale), byte(mean[2] * scale), byte(mean[3])};
    }
};

/// Makes a cluster of the samples that pass the test, if any do, and returns the others.
template <typename Test>
std::span<Sample> splitOff(std::span<Sample> samples, std::vector<Cluster>& clusters, Test test) {
    const std::size_t passed =
        std::partition(samples.begin(), samples.end(), test) - samples.begin();
    if (passed > 0) clusters.emplace_back(samples.first(passed));
    return samples.subspan(passed);
}

/// Keeps halving the cluster that fits its samples worst.
std::vector<Cluster> cluster(std::span<Sample> samples) {
    std::vector<Cluster> clusters;
    // Clear, translucent and opaque samples never share a cluster, so a mean can't make a clear
    // pixel faintly visible or an opaque one see-through.
    samples = splitOff(samples, clusters, [](const Sample& s) { return s.point[3] == 0; });
    samples = splitOff(samples, clusters, [](const Sample& s) { return s.point[3] < 255; });
    if (!samples.empty()) clusters.emplace_back(samples);

    // A pass removes one cluster and adds at most two, so the count can't jump past the limit.
    while (!clusters.empty() && clusters.size() < kMaxColours) {
        const auto place = std::ranges::max_element(clusters, {}, &Cluster::error);
        // A copy, because erasing and adding clusters would leave a reference dangling.
        const Cluster worst = *place;
        if (worst.error <= 0) break;
        clusters.erase(place);
        const int c = worst.widestChannel;
        // The mean is weighted by pixels: nine of 10 and one of 110 split at 20.
        const auto upper = splitOff(worst.samples, clusters,
                                    [&](const Sample& s) { return s.point[c] < worst.mean[c]; });
        if (upper.empty() || upper.size() == worst.samples.size()) {
            // Its spread was only rounding error.
            if (!upper.empty()) clusters.push_back(worst);
            // If all samples fell below the mean, `splitOff` has already added them again; if none
            // did, the old cluster is put back. Either way it is last, and a zero error keeps it
            // from being chosen for ever.
            clusters.back().error = 0;
        } else {
            clusters.emplace_back(upper);
        }
    }
    return clusters;
}

}  // namespace

IndexedImage quantise(const Image& image) {
    std::vector<Sample> samples;
    std::vector<std::uint32_t> sampleOfPixel;
    sampleOfPixel.reserve(image.pixels.size());
    std::unordered_map<std::uint32_t, std::uint32_t> sampleOfColour;
    for (const Rgba& pixel : image.pixels) {
        // Clear pixels share the key 0 whatever colour they hide, and no visible pixel can have
        // that key. A new colour is mapped to the index its sample is about to take.
        const auto [entry, isNew] = sampleOfColour.try_emplace(
            pixel.a == 0 ? 0 : std::bit_cast<std::uint32_t>(pixel), samples.size());
        if (isNew) {
            const double cover = pixel.a / 255.0;
            samples.push_back(
                {.point = {pixel.r * cover, pixel.g * cover, pixel.b * cover, 1.0 * pixel.a},
                 .id = samples.size()});
        }
        ++samples[entry->second].count;
        sampleOfPixel.push_back(entry->second);
    }

    IndexedImage result;
    std::vector<std::uint8_t> indexOfSample(samples.size());
    for (const Cluster& group : cluster(samples)) {
        for (const Sample& sample : group.samples) {
            // The group's colour is added after this loop, so the present size is its index.
            indexOfSample[sample.id] = static_cast<std::uint8_t>(result.colours.size());
        }
        result.colours.push_back(group.colour());
    }
    result.indices.reserve(sampleOfPixel.size());
    for (const std::uint32_t sample : sampleOfPixel) {
        result.indices.push_back(indexOfSample[sample]);
    }
    return result;
}

}  // namespace assetgen
