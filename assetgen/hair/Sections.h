#pragma once

#include "assetgen/hair/Dye.h"
#include "assetgen/hair/Fall.h"

namespace assetgen::hair {

/// The five parts of loose hair, numbered as their bones are. Left and right are the viewer's.
enum class Section { FrontLeft = 1, BackLeft, FrontRight, BackRight, Fringe };

constexpr int kLongest = 4;

/// Draws one section in a style and a length from 1 to `kLongest`.
Sheet drawSection(Section section, Style style, int length);

/// The heights over which mixed colours run, so that short hair shows them all as well.
Run runOf(Section section, int length);

}  // namespace assetgen::hair
