#pragma once

#include <string_view>

namespace engine {

/// Whether the bytes are an MPEG Layer III stream: an optional ID3v2 tag, then frames whose
/// headers are whole and chain one to the next. Checked before a decoder sees them, since the
/// mixer would otherwise decode whatever they look like.
bool isMp3(std::string_view bytes);

}  // namespace engine
