#include "assetgen/sound/Mp3.h"

#include <lame/lame.h>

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

using Encoder = std::unique_ptr<lame_global_flags, int (*)(lame_t)>;

Encoder openEncoder() {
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
    if (lame_init_params(encoder.get()) < 0) throw std::runtime_error("LAME refuses its settings");
    return encoder;
}

int checked(int bytes) {
    if (bytes < 0) throw std::runtime_error("LAME failed with " + std::to_string(bytes));
    return bytes;
}

}  // namespace

std::string encodeMp3(const Signal& signal) {
    const Encoder encoder = openEncoder();
    std::vector<unsigned char> bytes(signal.size() + kSpareBytes);
    const int room = static_cast<int>(bytes.size());
    int size =
        checked(lame_encode_buffer_ieee_float(encoder.get(), signal.data(), signal.data(),
                                              static_cast<int>(signal.size()), bytes.data(), room));
    size += checked(lame_encode_flush(encoder.get(), bytes.data() + size, room - size));
    // The first frame was left blank for the header, which only now is known.
    lame_get_lametag_frame(encoder.get(), bytes.data(), bytes.size());
    return {bytes.begin(), bytes.begin() + size};
}

}  // namespace assetgen::sound
