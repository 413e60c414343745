#pragma once

// The sounds that the title, the chooser, the map and the button bar share.

inline constexpr const char* kMenuMusic = "home/homemap.mp3";
inline constexpr const char* kButtonSound = "sound/ui/button_common.mp3";
