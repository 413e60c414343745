#pragma once

#include <string>
#include <string_view>

namespace assetgen {

/// A short hexadecimal name for the bytes.
std::string digest(std::string_view bytes);

/// A digest of one folder of assetgen/, as it was when this program was compiled.
std::string sourceDigest(const std::string& folder);

}  // namespace assetgen
