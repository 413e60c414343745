#include "engine/audio/Mp3.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kTagHeaderSize = 10;
constexpr std::uint8_t kTagHasFooter = 0x10;
/// The frames that must chain for a stream to count, unless it ends sooner.
constexpr int kFramesChecked = 3;

enum class Version { Mpeg25 = 0, Mpeg2 = 2, Mpeg1 = 3 };

struct Frame {
    Version version;
    int sampleRate;
    int samples;
    std::size_t size;
};

constexpr std::size_t kId3v1Size = 128;

std::uint8_t byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

/// The Layer III frame whose header starts there, if it is one.
std::optional<Frame> frameAt(std::string_view bytes, std::size_t at) {
    // Kilobits per second, by index; 0 is free format and 15 is forbidden.
    static constexpr std::array<int, 15> kMpeg1Rates = {0,   32,  40,  48,  56,  64,  80, 96,
                                                        112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 15> kMpeg2Rates = {0,  8,  16, 24,  32,  40,  48, 56,
                                                        64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<int, 3> kMpeg1SampleRates = {44100, 48000, 32000};

    if (bytes.size() < at + kHeaderSize) return std::nullopt;
    const std::uint8_t sync = byteAt(bytes, at), flags = byteAt(bytes, at + 1);
    const std::uint8_t rates = byteAt(bytes, at + 2);
    const int versionBits = (flags >> 3) & 3, layerBits = (flags >> 1) & 3;
    const int bitRateIndex = rates >> 4, sampleRateIndex = (rates >> 2) & 3;
    constexpr int kReservedVersion = 1, kLayer3 = 1, kReservedSampleRate = 3;
    if (sync != 0xFF || (flags & 0xE0) != 0xE0 || versionBits == kReservedVersion ||
        layerBits != kLayer3 || bitRateIndex == 0 || bitRateIndex == 15 ||
        sampleRateIndex == kReservedSampleRate) {
        return std::nullopt;
    }

    const auto version = static_cast<Version>(versionBits);
    const bool mpeg1 = version == Version::Mpeg1;
    // MPEG-2 halves the sample rates of MPEG-1, and 2.5 halves them again.
    const int sampleRate = kMpeg1SampleRates[sampleRateIndex] / (mpeg1                       ? 1
                                                                 : version == Version::Mpeg2 ? 2
                                                                                             : 4);
    const int bitRate = (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[bitRateIndex] * 1000;
    const int samplesPerFrame = mpeg1 ? 1152 : 576;
    const bool padded = (rates >> 1) & 1;
    const auto size = static_cast<std::size_t>(samplesPerFrame / 8 * bitRate / sampleRate) + padded;
    return Frame{version, sampleRate, samplesPerFrame, size};
}

/// Where the audio starts: past an ID3v2 tag, if there is one. Nothing for a damaged tag.
std::optional<std::size_t> audioStart(std::string_view bytes) {
    if (!bytes.starts_with("ID3")) return 0;
    if (bytes.size() < kTagHeaderSize) return std::nullopt;
    const std::uint8_t major = byteAt(bytes, 3), revision = byteAt(bytes, 4);
    if (major == 0xFF || revision == 0xFF) return std::nullopt;
    // The size is "synchsafe": seven bits to a byte.
    std::size_t size = 0;
    for (std::size_t at = 6; at < kTagHeaderSize; ++at) {
        if (byteAt(bytes, at) & 0x80) return std::nullopt;
        size = size << 7 | byteAt(bytes, at);
    }
    const bool hasFooter = byteAt(bytes, 5) & kTagHasFooter;
    return kTagHeaderSize + size + (hasFooter ? kTagHeaderSize : 0);
}

}  // namespace

bool isMp3(std::string_view bytes) {
    const auto start = audioStart(bytes);
    if (!start) return false;
    const auto first = frameAt(bytes, *start);
    if (!first) return false;
    std::size_t at = *start;
    for (int frame = 0; frame < kFramesChecked && at < bytes.size(); ++frame) {
        const auto next = frameAt(bytes, at);
        if (!next || next->version != first->version || next->sampleRate != first->sampleRate) {
            return false;
        }
        at += next->size;
    }
    // A last frame may be cut short; the decoder ends where the bytes do.
    return true;
}

std::optional<double> mp3Seconds(std::string_view bytes) {
    if (!isMp3(bytes)) return std::nullopt;
    std::size_t at = *audioStart(bytes);
    const Frame first = *frameAt(bytes, at);
    long samples = 0;
    while (at + kHeaderSize <= bytes.size()) {
        const auto frame = frameAt(bytes, at);
        if (!frame) {
            if (bytes.size() - at == kId3v1Size && bytes.substr(at).starts_with("TAG")) break;
            return std::nullopt;
        }
        if (frame->version != first.version || frame->sampleRate != first.sampleRate) {
            return std::nullopt;
        }
        samples += frame->samples;
        at += frame->size;
    }
    return static_cast<double>(samples) / first.sampleRate;
}

}  // namespace engine
