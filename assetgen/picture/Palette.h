#pragma once

#include <cstdint>
#include <vector>

#include "assetgen/picture/Image.h"

namespace assetgen {

/// A picture as up to 256 colours and, for each pixel, an index into them.
struct IndexedImage {
    std::vector<Rgba> colours;
    std::vector<std::uint8_t> indices;
};

/// Chooses the colours that fit the picture best. Clear pixels stay clear and opaque ones opaque.
IndexedImage quantise(const Image& image);

}  // namespace assetgen
