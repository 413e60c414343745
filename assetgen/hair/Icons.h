#pragma once

#include "assetgen/hair/Dye.h"

namespace assetgen::hair {

/// A glossy tress that shows off a colour. Every other lock is highlighted.
Sheet drawSwatch();

/// The heights over which mixed colours run on a swatch.
constexpr Run kSwatchRun{340, 460};

/// Trims a picture and shrinks it to fit a cell of the item grid.
Image toIcon(const Image& picture);

}  // namespace assetgen::hair
