#pragma once

#include <filesystem>

#include "assetgen/picture/Image.h"

namespace assetgen {

/// Writes a PNG with every pixel exact. Like the others here, throws on failure.
void writePng(const Image& image, const std::filesystem::path& path);

/// Writes a PNG of at most 256 colours with alpha; exact if the picture has no more than that.
void writePalettePng(const Image& image, const std::filesystem::path& path);

/// Writes a JPEG of the picture laid on white. The quality runs from 1 to 100.
void writeJpeg(const Image& image, const std::filesystem::path& path, int quality);

Image readPng(const std::filesystem::path& path);

}  // namespace assetgen
