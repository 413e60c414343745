#include "assetgen/sound/Mp3.h"

#include <lame/lame.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace assetgen::sound {
namespace {

constexpr int kKilobits = 96;
/// From 0, the slowest search for the best coding, to 9.
constexpr int kEffort = 5;
/// Room for the header and the last frames.
constexpr std::size_t kSpareBytes = 16384;

/// What every decoder's filter bank holds back, on top of the delay that the encoder states.
constexpr int kDecoderDelay = 529;
/// The stated delay of a loop: the decoder then drops exactly the loop's first frame.
constexpr int kLoopDelay = kSamplesPerFrame - kDecoderDelay;
/// The output of a decoder that starts cold swells in over half a frame.
constexpr int kColdStart = kSamplesPerFrame / 2;
/// Where the encoder's output lags its input, in a stream decoded from its start.
constexpr int kStreamLag = 576 + kDecoderDelay;

// Places in the header frame of a mono MPEG-1 stream, from its start.
constexpr std::size_t kTagFlags = 25;
constexpr std::size_t kTagFrames = 29;
constexpr std::size_t kTagBytes = 33;
constexpr std::size_t kTagDelays = 162;
constexpr std::size_t kTagMusicBytes = 169;
constexpr std::size_t kTagMusicCheck = 173;
constexpr std::size_t kTagCheck = 175;
constexpr unsigned kFramesAndBytes = 0x3;

using Bytes = std::vector<unsigned char>;
using Encoder = std::unique_ptr<lame_global_flags, int (*)(lame_t)>;

Encoder openEncoder(bool framesStandAlone) {
    // Setting an encoder up fills tables that all of them share.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    Encoder encoder(lame_init(), lame_close);
    if (!encoder) throw std::bad_alloc();
    lame_set_num_channels(encoder.get(), 1);
    lame_set_in_samplerate(encoder.get(), kSampleRate);
    lame_set_out_samplerate(encoder.get(), kSampleRate);
    lame_set_brate(encoder.get(), kKilobits);
    lame_set_quality(encoder.get(), kEffort);
    // Without the bit reservoir no frame borrows room from the frames before it, so a stream may
    // begin at any frame.
    lame_set_disable_reservoir(encoder.get(), framesStandAlone ? 1 : 0);
    if (lame_init_params(encoder.get()) < 0) throw std::runtime_error("LAME refuses its settings");
    return encoder;
}

int checked(int bytes) {
    if (bytes < 0) throw std::runtime_error("LAME failed with " + std::to_string(bytes));
    return bytes;
}

/// The whole stream; its first frame is left blank for the header, which is returned apart.
std::pair<Bytes, Bytes> encode(const Signal& signal, bool framesStandAlone) {
    const Encoder encoder = openEncoder(framesStandAlone);
    Bytes bytes(signal.size() + kSpareBytes);
    const int room = static_cast<int>(bytes.size());
    int size =
        checked(lame_encode_buffer_ieee_float(encoder.get(), signal.data(), signal.data(),
                                              static_cast<int>(signal.size()), bytes.data(), room));
    size += checked(lame_encode_flush(encoder.get(), bytes.data() + size, room - size));
    bytes.resize(size);
    Bytes header(bytes.size());
    header.resize(lame_get_lametag_frame(encoder.get(), header.data(), header.size()));
    if (header.empty()) throw std::runtime_error("LAME wrote no header");
    return {bytes, header};
}

/// The frames of a stream of MPEG-1 layer III at our rate.
std::vector<std::pair<std::size_t, std::size_t>> framesOf(const Bytes& stream) {
    static constexpr std::array<int, 15> kKilobitsByIndex = {0,   32,  40,  48,  56,  64,  80, 96,
                                                             112, 128, 160, 192, 224, 256, 320};
    std::vector<std::pair<std::size_t, std::size_t>> frames;
    for (std::size_t start = 0; start + 4 <= stream.size();) {
        if (stream[start] != 0xFF || (stream[start + 1] & 0xE0) != 0xE0) {
            throw std::runtime_error("LAME wrote a broken frame");
        }
        const int kilobits = kKilobitsByIndex.at(stream[start + 2] >> 4);
        const std::size_t length =
            144 * kilobits * 1000 / kSampleRate + ((stream[start + 2] >> 1) & 1);
        frames.emplace_back(start, length);
        start += length;
    }
    return frames;
}

/// The check sum that the header keeps of itself and of the music.
std::uint16_t checkSum(const unsigned char* bytes, std::size_t size) {
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            sum = (sum & 1) ? (sum >> 1) ^ 0xA001 : sum >> 1;
        }
    }
    return sum;
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
    }
}

/// Tells the decoder how many frames and bytes follow, and which samples are not the loop's.
void rewriteHeader(Bytes& header, std::size_t frames, std::size_t bytes, const Bytes& music) {
    if (header.size() <= kTagCheck + 2 || (header[kTagFlags + 3] & kFramesAndBytes) == 0) {
        throw std::runtime_error("LAME's header is not laid out as expected");
    }
    putBigEndian(header, kTagFrames, static_cast<std::uint32_t>(frames), 4);
    putBigEndian(header, kTagBytes, static_cast<std::uint32_t>(bytes), 4);
    putBigEndian(header, kTagDelays, (kLoopDelay << 12) | kDecoderDelay, 3);
    putBigEndian(header, kTagMusicBytes, static_cast<std::uint32_t>(bytes), 4);
    putBigEndian(header, kTagMusicCheck, checkSum(music.data(), music.size()), 2);
    putBigEndian(header, kTagCheck, checkSum(header.data(), kTagCheck), 2);
}

/// The first of the frames that play one round of the loop: the one after the frame that begins
/// with the quietest half frame, which a decoder that ignores the header plays again after the
/// round, starting cold, so that its swelling in falls where least is heard.
std::size_t quietestStart(const Signal& loop) {
    const std::size_t frames = loop.size() / kSamplesPerFrame;
    std::size_t best = 0;
    double least = std::numeric_limits<double>::max();
    // The first frames of the stream hold the encoder's own lead-in, the last ones its run-out.
    for (std::size_t frame = 3; frame < frames; ++frame) {
        double energy = 0;
        const std::size_t from = (frame - 1) * kSamplesPerFrame - kStreamLag;
        for (std::size_t i = from; i < from + kColdStart; ++i) {
            energy += loop[i % loop.size()] * loop[i % loop.size()];
        }
        if (energy < least) least = energy, best = frame;
    }
    return best;
}

}  // namespace

double wholeFrames(double seconds) {
    const double frames = std::max(std::round(seconds * kSampleRate / kSamplesPerFrame), 4.0);
    return frames * kSamplesPerFrame / kSampleRate;
}

std::string encodeMp3(const Signal& signal) {
    const auto [stream, header] = encode(signal, false);
    std::string bytes(stream.begin(), stream.end());
    std::copy(header.begin(), header.end(), bytes.begin());
    return bytes;
}

std::string encodeLoopMp3(const Signal& loop) {
    const std::size_t rounds = loop.size() / kSamplesPerFrame;
    if (loop.size() % kSamplesPerFrame != 0 || rounds < 4) {
        throw std::runtime_error("a loop must last a whole number of frames, and at least four");
    }
    // Twice round, so that one round can be cut out of the middle.
    Signal twice(loop);
    twice.insert(twice.end(), loop.begin(), loop.end());
    auto [stream, header] = encode(twice, true);
    const auto frames = framesOf(stream);
    // The stream's first frame is the blank one for the header.
    const std::size_t first = quietestStart(loop) + 1;
    if (first + rounds > frames.size()) throw std::runtime_error("LAME wrote too few frames");

    // A frame that decodes to what comes just before the round, so that the decoder has warmed up
    // when the round begins; the header tells the decoder to drop it. A decoder that ignores the
    // header plays it too: then the join has no padding, only the decoder's own start from cold.
    const std::size_t warmUp = first - 1;
    const std::size_t begin = frames[warmUp].first;
    const std::size_t end = frames[first + rounds - 1].first + frames[first + rounds - 1].second;
    const Bytes music(stream.begin() + begin, stream.begin() + end);
    rewriteHeader(header, rounds + 1, header.size() + music.size(), music);
    std::string bytes(header.begin(), header.end());
    bytes.append(music.begin(), music.end());
    return bytes;
}

}  // namespace assetgen::sound
