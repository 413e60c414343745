#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace assetgen {

/// The whole of a file; throws if it can't be read.
std::string readFile(const std::filesystem::path& path);

/// Writes a file, making its folder if need be; throws on failure.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// Finds a source named in the file `from`: beside it, or under `assets` if the name starts with
/// "/".
std::filesystem::path locateSource(const std::string& name, const std::filesystem::path& from,
                                   const std::filesystem::path& assets);

}  // namespace assetgen
