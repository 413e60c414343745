#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Files that lie about their sizes, as an attacker or a damaged disk would give them.

/// A PNG of 44 bytes whose text chunk declares two gigabytes, and then ends.
std::string pngWithAHugeTextChunk();
/// The start of a PNG whose header says it is that large, with no pixels after it.
std::string pngHeaderOfSize(std::uint32_t width, std::uint32_t height);
/// A PNG chunk whose length field says `declared`, with its right checksum.
std::string pngChunk(const std::string& type, const std::string& data, std::uint32_t declared);
/// Makes a file of that size, none of it on the disk, so that it costs nothing to make.
void makeSparseFile(const std::string& path, std::uintmax_t size);

/// The most that the process has had in memory so far, in bytes.
std::size_t peakResidentBytes();

inline constexpr std::uintmax_t kSixtyFourGigabytes = std::uintmax_t{64} << 30;
