/*
 * Puts together PNG bytes by hand so that a declared size can differ from the data behind it, and
 * offers a sparse file and a memory reading beside them. Both PNG builders go through `pngChunk`,
 * which writes the declared length unchecked.
 */
#include "tests/support/HostileFiles.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>

namespace {

std::string bigEndian(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int byte = 0; byte < 4; ++byte) bytes[byte] = static_cast<char>(value >> (24 - 8 * byte));
    return bytes;
}

/// The checksum that ends a PNG chunk.
std::uint32_t checksum(const std::string& bytes) {
    // CRC-32, lowest bit first; it covers a chunk's type and data but not its length.
    std::uint32_t sum = 0xffffffff;
    for (const char byte : bytes) {
        sum ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) sum = sum >> 1 ^ (sum & 1 ? 0xedb88320 : 0);
    }
    return ~sum;
}

}  // namespace

std::string pngChunk(const std::string& type, const std::string& data, std::uint32_t declared) {
    const std::string typeAndData = type + data;
    return bigEndian(declared) + typeAndData + bigEndian(checksum(typeAndData));
}

std::string pngHeaderOfSize(std::uint32_t width, std::uint32_t height) {
    // The explicit 5 keeps the zero bytes, at which a plain literal would end; 4 + 4 + 5 gives the
    // declared 13.
    const std::string data =
        bigEndian(width) + bigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", data, 13);
}

std::string pngWithAHugeTextChunk() {
    return pngHeaderOfSize(1, 1) + bigEndian(0x7fffffff) + "tEXtabc";
}

void makeSparseFile(const std::string& path, std::uintmax_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Creates the file and closes it at once, since `resize_file` needs an existing one.
    std::ofstream{path};
    std::filesystem::resize_file(path, size);
}

std::size_t peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}
