#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Whether the bytes are an MPEG Layer III stream: an optional ID3v2 tag, then frames whose
/// headers are whole and chain one to the next. Checked before a decoder sees them, since the
/// mixer would otherwise decode whatever they look like.
bool isMp3(std::string_view bytes);

/// How long the stream plays, when it is MP3 and every frame in it chains to the next (the last
/// may be cut short, and an ID3v1 tag may follow); nothing otherwise. A decoder gets no more
/// samples than these frames hold, so it is known before decoding what the sound will take.
std::optional<double> mp3Seconds(std::string_view bytes);

}  // namespace engine
