#include "engine/render/FlatPng.h"

#include <gmock/gmock.h>
#include <png.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

struct Picture {
    const char* kind;
    int width;
    int height;
    /// The pixel in a column of a row.
    Rgba (*pixel)(int column, int row);
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.kind;
}

constexpr Rgba kTeal{0, 128, 128, 255};
constexpr Rgba kHalfRed{200, 0, 0, 128};

/// Runs of 1 to 90 pixels, by turns teal and half red: every way a run's copies can end, before,
/// at and after the longest copy of 258 bytes.
Rgba growingRuns(int column, int /*row*/) {
    int run = 1;
    for (int start = 0;; start += run++) {
        if (column < start + run) return run % 2 ? kTeal : kHalfRed;
    }
}

Rgba noise(int column, int row) {
    std::minstd_rand random(static_cast<unsigned>(column * 7919 + row));
    const auto bits = static_cast<std::uint32_t>(random());
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

const Picture kPictures[] = {
    {"one pixel", 1, 1, [](int, int) { return kHalfRed; }},
    {"clear", 768, 3, [](int, int) { return Rgba{}; }},
    // The check sum grows by the square of a run's length, far past its modulus.
    {"wide and white", 8192, 2,
     [](int, int) {
         return Rgba{255, 255, 255, 255};
     }},
    {"growing runs", 90 * 91 / 2, 2, growingRuns},
    {"mask", 300, 200,
     [](int column, int row) {
         if (column > 100 && column < 220 && row > 20) return Rgba{10, 0, 140, 255};
         return column + row > 250 ? Rgba{60, 200, 61, 255} : Rgba{};
     }},
    {"noise", 37, 5, noise},
};

class FlatPngTest : public testing::TestWithParam<Picture> {};

/// libpng checks every chunk's CRC and the data's Adler-32 sum, which the game's own reader
/// leaves out.
TEST_P(FlatPngTest, AnyReaderTakesItForThePicture) {
    const Picture& picture = GetParam();
    Image image(picture.width, picture.height);
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            image.getPixels()[row * picture.width + column] = picture.pixel(column, row);
        }
    }
    const std::string png = encodeFlatPng(image);

    png_image read{.version = PNG_IMAGE_VERSION};
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, png.data(), png.size())) << read.message;
    EXPECT_EQ(read.format, PNG_FORMAT_RGBA);
    EXPECT_EQ(read.width, static_cast<png_uint_32>(picture.width));
    EXPECT_EQ(read.height, static_cast<png_uint_32>(picture.height));
    std::vector<Rgba> pixels(image.getPixels().size());
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) << read.message;
    EXPECT_TRUE(std::ranges::equal(pixels, image.getPixels()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, FlatPngTest, testing::ValuesIn(kPictures));

}  // namespace
