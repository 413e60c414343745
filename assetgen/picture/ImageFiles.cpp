/*
 * Moves pictures between memory and PNG or JPEG files. The PNG calls report failure by their
 * result, which `check` turns into an exception that names the path. A JPEG is compressed into
 * memory first and then handed to `writeFile`, so that trouble with the file arises there and not
 * in the JPEG library.
 */
#include "assetgen/picture/ImageFiles.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
// This header needs <cstdio> before it.
#include <jpeglib.h>

#include "assetgen/build/Files.h"
#include "assetgen/picture/Palette.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Fields left out here become zero, which libpng needs of an image it hasn't yet used.
png_image pngHeader(const Image& image, png_uint_32 format) {
    return {.version = PNG_IMAGE_VERSION,
            .width = static_cast<png_uint_32>(image.width),
            .height = static_cast<png_uint_32>(image.height),
            .format = format};
}

void check(int succeeded, const png_image& png, const fs::path& path) {
    if (!succeeded) throw std::runtime_error(path.string() + ": " + png.message);
}

}  // namespace

void writePng(const Image& image, const fs::path& path) {
    png_image png = pngHeader(image, PNG_FORMAT_RGBA);
    // A row stride of 0 means rows without gaps, which is how `pixels` holds them.
    check(png_image_write_to_file(&png, path.c_str(), false, image.pixels.data(), 0, nullptr), png,
          path);
}

void writePalettePng(const Image& image, const fs::path& path) {
    const IndexedImage indexed = quantise(image);
    png_image png = pngHeader(image, PNG_FORMAT_RGBA_COLORMAP);
    // libpng takes the length of the colour map from here, so it must be set before the write.
    png.colormap_entries = indexed.colours.size();
    check(png_image_write_to_file(&png, path.c_str(), false, indexed.indices.data(), 0,
                                  indexed.colours.data()),
          png, path);
}

void writeJpeg(const Image& image, const fs::path& path, int quality) {
    // The default error handler ends the program, but compressing into memory has no way to fail.
    jpeg_error_mgr errors;
    jpeg_compress_struct jpeg;
    // The error handler has to be in place before the compressor is created, since creation can
    // already report through it.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the buffer and replaces it as it grows; the pointer and size are final
    // only after the compression is finished, and the memory is then ours to free.
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = image.width;
    jpeg.image_height = image.height;
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that comes first, and they would overwrite
    // a quality or sampling set before them.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    // Colour at full resolution, or thin coloured outlines bleed.
    jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;

    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row;
    for (int y = 0; y < image.height; ++y) {
        row.clear();
        for (int x = 0; x < image.width; ++x) {
            const Rgba& pixel = image.at(x, y);
            for (const int channel : {pixel.r, pixel.g, pixel.b}) {
                // Lays the pixel on white: black at alpha 128 becomes 255 - 128 = 127, and a clear
                // pixel 255.
                row.push_back(255 - (255 - channel) * pixel.a / 255);
            }
        }
        JSAMPROW start = row.data();
        jpeg_write_scanlines(&jpeg, &start, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    const std::string bytes(buffer, buffer + size);
    std::free(buffer);
    writeFile(path, bytes);
}

Image readPng(const fs::path& path) {
    png_image png{.version = PNG_IMAGE_VERSION};
    check(png_image_begin_read_from_file(&png, path.c_str()), png, path);
    // Set after the header is read, this makes libpng convert whatever the file holds to four
    // bytes a pixel, which is what `pixels` has room for.
    png.format = PNG_FORMAT_RGBA;
    Image image(png.width, png.height);
    check(png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr), png, path);
    return image;
}

}  // namespace assetgen
