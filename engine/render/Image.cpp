/*
 * Keeps a picture as one block of pixels, row after row, filled through a `PictureReader` or with
 * a single colour, and encodes it as a PNG in memory before writing it out.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/PictureReader.h"

namespace engine {

Ref<Image> Image::load(const std::string& name) {
    const auto reader = PictureReader::open(name);
    if (!reader) return nullptr;
    const Ref<Image> image = make<Image>(reader->getWidth(), reader->getHeight());
    return reader->read(image->getPixels()) ? image : nullptr;
}

Image::Image(int width, int height, Rgba fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(width_ * height_, fill) {}

Rgba Image::getPixel(int column, int row) const {
    // In a picture 10 wide, column -3 reads column 0 and column 12 reads column 9.
    return pixels_[std::clamp(row, 0, height_ - 1) * width_ + std::clamp(column, 0, width_ - 1)];
}

void Image::flipVertically() {
    // Rows are swapped from the outside in; of five, 0 and 4 then 1 and 3 change places, and the
    // middle one stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::ranges::swap_ranges(getPixels().subspan(top * width_, width_),
                                 getPixels().subspan(bottom * width_, width_));
    }
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(width_),
                  .height = static_cast<png_uint_32>(height_),
                  .format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB,
                  .flags = PNG_IMAGE_FLAG_FAST};
    std::vector<Rgb> colors;
    if (!withAlpha) std::ranges::transform(pixels_, std::back_inserter(colors), &Rgba::rgb);
    const void* source = withAlpha ? static_cast<const void*>(pixels_.data()) : colors.data();

    // The size goes in as the room in the buffer, an upper bound for these dimensions, and comes
    // back as the bytes used, which is what gets written.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    const auto encoded = std::make_unique_for_overwrite<char[]>(size);
    if (!png_image_write_to_memory(&png, encoded.get(), &size, 0, source, 0, nullptr)) {
        logLine("Cannot encode %s: %s", path.c_str(), png.message);
        return false;
    }
    return files().write(path, {encoded.get(), size});
}

}  // namespace engine
