#pragma once

#include <string>

#include "engine/render/Image.h"

namespace engine {

/// An RGBA PNG of the picture, whose data is compressed only as runs of equal pixels along each
/// row. For a picture of a few flat colours, such as a mask, that is several times faster than
/// general compression and reads back as fast; a photograph comes out a little larger than its
/// pixels.
std::string encodeFlatPng(const Image& image);

}  // namespace engine
