#pragma once

#include "assetgen/hair/Dye.h"
#include "assetgen/hair/Fall.h"

namespace assetgen::hair {

/// A glossy tress that shows off a colour. Its middle locks are the highlighted ones.
Sheet drawSwatch();

/// A tress that shows off a curl.
Sheet drawCurlSample(Style style);

/// The heights over which mixed colours run on a swatch.
constexpr Run kSwatchRun{340, 460};

/// Trims a picture and shrinks it to fit a cell of the item grid.
Image toIcon(const Image& picture);

}  // namespace assetgen::hair
