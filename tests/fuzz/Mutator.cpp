#include "tests/fuzz/Mutator.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kLongestInput = 1 << 20;
constexpr int kMostMutations = 6;
constexpr std::size_t kLongestRange = 64;
constexpr std::size_t kDeepestNesting = 3000;

/// Numbers at the edges of what the readers convert to.
constexpr std::string_view kNumbers[] = {
    "-1",         "0",          "1e38",        "3.5e38",     "-3.5e38",    "1e309",    "-1e309",
    "2147483647", "2147483648", "-2147483649", "4294967296", "1e-45",      "0.000001", "nan",
    "-0",         "255",        "256",         "65536",      "99999999999"};

/// Counts far beyond what any reader keeps.
constexpr std::string_view kHugeCounts[] = {"1000000", "100000000", "2147483647", "99999999999"};
constexpr std::uint32_t kHugeLengths[] = {0x7fffffff, 0x40000000, 0xffffffff, 0x01000000,
                                          65535,      8192,       8193};
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

constexpr char kBytes[] = {'\0', '\x01', '\x7F', '\x80', '\xFF', '{', '}', '[', ']',  '"',
                           ',',  ':',    '-',    '0',    '9',    '<', '>', '/', '\\', '\n'};

}  // namespace

Mutator::Mutator(std::uint64_t seed, std::vector<std::string> seeds,
                 std::vector<std::string> tokens)
    : random_(seed), seeds_(std::move(seeds)), tokens_(std::move(tokens)) {}

std::string Mutator::next(std::size_t& seedIndex) {
    seedIndex = below(seeds_.size());
    std::string bytes = seeds_[seedIndex];
    // Often just one, which leaves most of a text format whole for the reader to make sense of.
    const int mutations = below(2) ? 1 : 1 + static_cast<int>(below(kMostMutations));
    for (int mutation = 0; mutation < mutations; ++mutation) mutate(bytes);
    if (bytes.size() > kLongestInput) bytes.resize(kLongestInput);
    return bytes;
}

void Mutator::replaceNumber(std::string& bytes) {
    const std::size_t from = placeIn(bytes);
    const auto digit = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                                    [](unsigned char c) { return std::isdigit(c); });
    if (digit == bytes.end()) return;
    auto end = digit;
    while (end != bytes.end() && (std::isdigit(static_cast<unsigned char>(*end)) || *end == '.'))
        ++end;
    bytes.replace(digit, end, kNumbers[below(std::size(kNumbers))]);
}

void Mutator::lieInPng(std::string& bytes) {
    constexpr std::size_t kFraming = 12;
    std::vector<std::size_t> chunks;
    for (std::size_t chunk = kPngSignature.size(); chunk + kFraming <= bytes.size();) {
        chunks.push_back(chunk);
        std::uint32_t length = 0;
        for (std::size_t at = chunk; at < chunk + 4; ++at)
            length = length << 8 | static_cast<std::uint8_t>(bytes[at]);
        if (length > bytes.size()) break;
        chunk += kFraming + length;
    }
    if (chunks.empty()) return;
    const std::uint32_t lie = kHugeLengths[below(std::size(kHugeLengths))];
    if (below(3) == 0) {
        // A chunk of text or of colour that says it is huge, and then the file ends.
        constexpr std::string_view kAncillary[] = {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf"};
        std::string chunk(4, '\0');
        for (std::size_t byte = 0; byte < 4; ++byte)
            chunk[byte] = static_cast<char>(lie >> (24 - 8 * byte));
        chunk += kAncillary[below(std::size(kAncillary))];
        chunk += "abc";
        bytes.replace(chunks[std::min<std::size_t>(1, chunks.size() - 1)], std::string::npos,
                      chunk);
        return;
    }
    // A chunk's length, or else the width or the height that the first chunk, IHDR, declares.
    const std::size_t field =
        below(2) ? chunks[below(chunks.size())] : chunks.front() + 8 + 4 * below(2);
    for (std::size_t byte = 0; byte < 4 && field + byte < bytes.size(); ++byte)
        bytes[field + byte] = static_cast<char>(lie >> (24 - 8 * byte));
}

void Mutator::lieAboutSize(std::string& bytes) {
    if (bytes.starts_with(kPngSignature)) return lieInPng(bytes);
    if (bytes.starts_with("ID3") && bytes.size() >= 10) {
        // Four bytes of seven bits each.
        for (std::size_t at = 6; at < 10; ++at) bytes[at] = '\x7f';
        return;
    }
    if (below(2)) {
        const std::size_t from = placeIn(bytes);
        const auto digit =
            std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                         [](unsigned char c) { return std::isdigit(c); });
        if (digit == bytes.end()) return;
        auto end = digit;
        while (end != bytes.end() && std::isdigit(static_cast<unsigned char>(*end))) ++end;
        bytes.replace(digit, end, kHugeCounts[below(std::size(kHugeCounts))]);
        return;
    }
    // A stretch, a node or an entry say, said again until the input is as long as it may be.
    const std::size_t at = placeIn(bytes);
    const std::string stretch = bytes.substr(at, 1 + below(kLongestRange));
    if (stretch.empty() || bytes.size() >= kLongestInput) return;
    std::string repeated;
    while (repeated.size() + stretch.size() <= kLongestInput - bytes.size()) repeated += stretch;
    bytes.insert(at, repeated);
}

void Mutator::mutate(std::string& bytes) {
    const std::size_t at = placeIn(bytes);
    const std::size_t length = 1 + below(kLongestRange);
    switch (below(10)) {
        case 0:
            if (at < bytes.size()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << below(8)));
            break;
        case 1:
            if (at < bytes.size()) bytes[at] = kBytes[below(std::size(kBytes))];
            break;
        case 2:
            bytes.erase(at, length);
            break;
        case 3:
            bytes.insert(placeIn(bytes), bytes.substr(at, length));
            break;
        case 4:
            if (!tokens_.empty()) bytes.insert(at, tokens_[below(tokens_.size())]);
            break;
        case 5:
            replaceNumber(bytes);
            break;
        case 6:
            bytes.resize(at);
            break;
        case 7: {
            const std::string& other = seeds_[below(seeds_.size())];
            bytes.insert(at, other.substr(below(other.size()), length * 4));
            break;
        }
        case 8:
            lieAboutSize(bytes);
            break;
        default: {
            // Nesting that a reader may walk, or an open that never closes.
            const std::string opening = below(2) ? "[" : "{\"a\":";
            std::string nested;
            for (std::size_t depth = 1 + below(kDeepestNesting); depth > 0; --depth)
                nested += opening;
            bytes.insert(at, nested);
            break;
        }
    }
}
