#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

// After <cstdio>, which it needs and doesn't include.
#include <jpeglib.h>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

Ref<Image> blankIfPlausible(unsigned width, unsigned height) {
    if (width > Image::kMaxSide || height > Image::kMaxSide) return nullptr;
    return make<Image>(static_cast<int>(width), static_cast<int>(height));
}

Ref<Image> decodePng(const std::string& bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return nullptr;
    png.format = PNG_FORMAT_RGBA;
    const Ref<Image> image = blankIfPlausible(png.width, png.height);
    const bool whole =
        image && png_image_finish_read(&png, nullptr, image->getPixels().data(), 0, nullptr);
    png_image_free(&png);
    return whole ? image : nullptr;
}

/// The JPEG library reports an error by never returning, so whatever needs destroying lives here,
/// outside the function that is jumped back into.
class JpegDecoder {
public:
    ~JpegDecoder() { jpeg_destroy_decompress(&jpeg_); }

    Ref<Image> decode(const std::string& bytes) { return run(bytes) ? image_ : nullptr; }

private:
    bool run(const std::string& bytes) {
        jpeg_.err = jpeg_std_error(&errors_);
        jpeg_.client_data = &escape_;
        errors_.output_message = [](j_common_ptr) {};
        errors_.error_exit = [](j_common_ptr jpeg) {
            std::longjmp(*static_cast<std::jmp_buf*>(jpeg->client_data), 1);
        };
        if (setjmp(escape_)) return false;

        jpeg_create_decompress(&jpeg_);
        jpeg_mem_src(&jpeg_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&jpeg_, TRUE);
        image_ = blankIfPlausible(jpeg_.image_width, jpeg_.image_height);
        if (!image_) return false;
        jpeg_.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&jpeg_);
        while (jpeg_.output_scanline < jpeg_.output_height) {
            JSAMPROW row = &image_->getPixels()[jpeg_.output_scanline * jpeg_.output_width].r;
            jpeg_read_scanlines(&jpeg_, &row, 1);
        }
        // A file that is cut short only earns a warning.
        return errors_.num_warnings == 0;
    }

    jpeg_decompress_struct jpeg_{};
    jpeg_error_mgr errors_{};
    std::jmp_buf escape_{};
    Ref<Image> image_;
};

}  // namespace

Ref<Image> Image::load(const std::string& name) {
    const auto bytes = files().read(name);
    if (!bytes) return nullptr;
    const bool isJpeg = bytes->starts_with("\xff\xd8");
    Ref<Image> image = isJpeg ? JpegDecoder().decode(*bytes) : decodePng(*bytes);
    if (!image) reportBadFile(name);
    return image;
}

Image::Image(int width, int height, Rgba fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(width_ * height_, fill) {}

Rgba Image::getPixel(int column, int row) const {
    return pixels_[std::clamp(row, 0, height_ - 1) * width_ + std::clamp(column, 0, width_ - 1)];
}

void Image::flipVertically() {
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

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    const auto encoded = std::make_unique_for_overwrite<char[]>(size);
    if (!png_image_write_to_memory(&png, encoded.get(), &size, 0, source, 0, nullptr)) {
        logLine("Cannot encode %s: %s", path.c_str(), png.message);
        return false;
    }
    return files().write(path, {encoded.get(), size});
}

}  // namespace engine
