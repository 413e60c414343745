#include "engine/render/FlatPng.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// The data is one deflate block with the fixed codes. Each run of equal pixels in a row is its
// first pixel, as four literal bytes, and copies of what came before: one pixel back until the run
// has 16 pixels, and 16 pixels back from then on. A decoder that copies from one pixel back reads
// bytes that it has only just written and waits on each; from further back it goes about half as
// fast again, so the longer distance, though it costs more bits, reads the mask back sooner.

namespace engine {
namespace {

/// Bits of a deflate stream, sent from the least significant.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}

    void put(std::uint32_t bits, int count) {
        pending_ |= static_cast<std::uint64_t>(bits) << count_;
        count_ += count;
        for (; count_ >= 8; count_ -= 8, pending_ >>= 8) {
            out_.push_back(static_cast<char>(pending_ & 0xff));
        }
    }
    /// Sends the last bits, padded to a byte.
    void finish() {
        if (count_ > 0) out_.push_back(static_cast<char>(pending_ & 0xff));
        pending_ = 0;
        count_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t pending_ = 0;
    int count_ = 0;
};

struct Code {
    std::uint32_t bits = 0;
    int count = 0;

    /// This, then the other.
    constexpr Code then(Code next) const { return {bits | next.bits << count, count + next.count}; }
};

/// A Huffman code goes from its most significant bit, unlike everything else in the stream.
constexpr Code huffman(std::uint32_t code, int count) {
    std::uint32_t bits = 0;
    for (int i = 0; i < count; ++i) bits |= ((code >> i) & 1) << (count - 1 - i);
    return {bits, count};
}

/// The fixed code of a literal byte (0 to 255), the end of the block (256) or a length (257 on).
constexpr Code symbol(int value) {
    if (value < 144) return huffman(0x30 + value, 8);
    if (value < 256) return huffman(0x190 + value - 144, 9);
    if (value < 280) return huffman(value - 256, 7);
    return huffman(0xc0 + value - 280, 8);
}

constexpr int kMinCopy = 3;
constexpr int kMaxCopy = 258;
constexpr int kPixelBytes = 4;
/// Copies from one pixel back fill this much of a run.
constexpr int kNearBytes = 16 * kPixelBytes;

constexpr auto kLiterals = [] {
    std::array<Code, 256> codes{};
    for (int value = 0; value < 256; ++value) codes[value] = symbol(value);
    return codes;
}();

/// The code of a length from 3 to 258, with its extra bits.
constexpr auto kLengths = [] {
    constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<Code, kMaxCopy + 1> codes{};
    for (int length = kMinCopy, index = 0; length <= kMaxCopy; ++length) {
        if (index + 1 < std::ssize(kBase) && kBase[index + 1] <= length) ++index;
        codes[length] =
            symbol(257 + index)
                .then({static_cast<std::uint32_t>(length - kBase[index]), kExtra[index]});
    }
    return codes;
}();

/// Distance 4 is code 3 with no extra bits; 64 is code 11, from 49, with 4 extra bits.
constexpr Code kOnePixelBack = huffman(3, 5);
constexpr Code kFarBack = huffman(11, 5).then({64 - 49, 4});

constexpr std::uint64_t kAdlerBase = 65521;

/// The Adler-32 sum of the uncompressed data, taken a run at a time.
class Adler {
public:
    void add(std::uint8_t byte) {
        low_ = (low_ + byte) % kAdlerBase;
        high_ = (high_ + low_) % kAdlerBase;
    }
    /// The same as adding the pixel's bytes `times` times over.
    void addRun(Rgba pixel, std::uint64_t times) {
        const std::uint64_t sum = 0u + pixel.r + pixel.g + pixel.b + pixel.a;
        const std::uint64_t weighted = 4u * pixel.r + 3u * pixel.g + 2u * pixel.b + pixel.a;
        // Each pixel adds `sum` to the low half, and to the high half four times the low half
        // before it and `weighted`; the low half has grown by `sum` for each pixel before.
        const std::uint64_t pairs = times * (times - 1) / 2 % kAdlerBase;
        const std::uint64_t count = times % kAdlerBase;
        high_ = (high_ + 4 * count * low_ + count * weighted + 4 * sum * pairs) % kAdlerBase;
        low_ = (low_ + count * sum) % kAdlerBase;
    }
    std::uint32_t get() const { return static_cast<std::uint32_t>(high_ << 16 | low_); }

private:
    std::uint64_t low_ = 1;
    std::uint64_t high_ = 0;
};

/// The CRC-32 of a PNG chunk, a byte at a time: the chunks round the data are small, and the data
/// is a few bytes a row.
std::uint32_t crc32(std::string_view bytes) {
    static constexpr auto kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xffffffff;
    for (const char byte : bytes)
        crc = kTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xff] ^ crc >> 8;
    return crc ^ 0xffffffff;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type).append(data);
    putBigEndian(out, crc32(std::string_view{out}.substr(start)));
}

/// A zlib stream of the rows, each with the filter byte that leaves it as it is.
std::string compressRows(const Image& image) {
    std::string stream{"\x78\x01", 2};
    BitWriter bits(stream);
    bits.put(0b011, 3);  // the last block, with the fixed codes
    Adler adler;
    const auto putLiteral = [&](std::uint8_t byte) {
        bits.put(kLiterals[byte].bits, kLiterals[byte].count);
    };
    const auto putCopies = [&](int bytes, Code distance) {
        while (bytes > 0) {
            int length = std::min(bytes, kMaxCopy);
            if (bytes > length && bytes - length < kMinCopy) length = bytes - kMinCopy;
            const Code copy = kLengths[length].then(distance);
            bits.put(copy.bits, copy.count);
            bytes -= length;
        }
    };
    const std::span<const Rgba> pixels = image.getPixels();
    for (auto row = pixels.begin(); row != pixels.end(); row += image.getWidth()) {
        putLiteral(0);
        adler.add(0);
        for (auto pixel = row, end = row + image.getWidth(); pixel != end;) {
            const auto runEnd =
                std::find_if(pixel + 1, end, [&](Rgba next) { return next != *pixel; });
            const int runBytes = static_cast<int>(runEnd - pixel) * kPixelBytes;
            for (const std::uint8_t byte : {pixel->r, pixel->g, pixel->b, pixel->a})
                putLiteral(byte);
            putCopies(std::min(runBytes, kNearBytes) - kPixelBytes, kOnePixelBack);
            putCopies(runBytes - std::min(runBytes, kNearBytes), kFarBack);
            adler.addRun(*pixel, runEnd - pixel);
            pixel = runEnd;
        }
    }
    const Code endOfBlock = symbol(256);
    bits.put(endOfBlock.bits, endOfBlock.count);
    bits.finish();
    putBigEndian(stream, adler.get());
    return stream;
}

}  // namespace

std::string encodeFlatPng(const Image& image) {
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(image.getWidth()));
    putBigEndian(header, static_cast<std::uint32_t>(image.getHeight()));
    // Eight bits a channel, with alpha; deflate, the standard filters, not interlaced.
    header.append({8, 6, 0, 0, 0});

    std::string png{"\x89PNG\r\n\x1a\n", 8};
    putChunk(png, "IHDR", header);
    putChunk(png, "sRGB", std::string_view{"\0", 1});
    putChunk(png, "IDAT", compressRows(image));
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace engine
