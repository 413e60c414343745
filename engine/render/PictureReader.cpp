#include "engine/render/PictureReader.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// After <cstdio>, which it needs and doesn't include.
#include <jpeglib.h>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Image.h"

// Both libraries report an error by jumping back to a `setjmp`, so the functions that call them
// keep nothing that needs destroying in their locals.

namespace engine {
namespace {

class PngReader : public PictureReader {
public:
    ~PngReader() override { png_destroy_read_struct(&png_, &info_, nullptr); }

private:
    bool readHeader(const std::string& bytes) override {
        if (!info_) return false;
        if (setjmp(png_jmpbuf(png_))) return false;
        unread_ = bytes;
        png_set_read_fn(png_, &unread_, takeBytes);
        limitWhatIsRead();
        // Every chunk's own CRC already covers the compressed data, so a damaged file is still
        // refused; summing the inflated bytes a second time took a tenth of a scene's build.
        png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(png_, info_);
        width_ = png_get_image_width(png_, info_);
        height_ = png_get_image_height(png_, info_);
        if (png_get_color_type(png_, info_) == PNG_COLOR_TYPE_PALETTE) {
            keepPalette();
        } else {
            png_set_expand(png_);
            png_set_strip_16(png_);
            png_set_gray_to_rgb(png_);
            png_set_add_alpha(png_, kOpaque, PNG_FILLER_AFTER);
        }
        png_read_update_info(png_, info_);
        return png_get_interlace_type(png_, info_) == PNG_INTERLACE_NONE;
    }

    /// Believes no more of what the file says about sizes than our own pictures need: the library
    /// would otherwise allocate whatever length a text chunk declares, and clear it, before
    /// finding that the file ends. Only the chunks that make up the pixels are read at all.
    void limitWhatIsRead() {
        png_set_user_limits(png_, Image::kMaxSide, Image::kMaxSide);
        png_set_chunk_malloc_max(png_, kMostChunkBytes);
        png_set_chunk_cache_max(png_, kMostAncillaryChunks);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllButTheEssential);
    }

    /// Far more than a palette and its alphas, the largest chunks that are kept whole.
    static constexpr png_alloc_size_t kMostChunkBytes = 64 * 1024;
    static constexpr png_uint_32 kMostAncillaryChunks = 32;
    /// Every chunk but IHDR, PLTE, tRNS, IDAT and IEND.
    static constexpr int kAllButTheEssential = -1;

    /// Most of the package has a palette, and looking it up here is several times faster than
    /// having the library do it.
    void keepPalette() {
        png_colorp colors = nullptr;
        png_bytep alphas = nullptr;
        int colorCount = 0, alphaCount = 0;
        png_get_PLTE(png_, info_, &colors, &colorCount);
        png_get_tRNS(png_, info_, &alphas, &alphaCount, nullptr);
        for (int i = 0; i < colorCount; ++i) {
            palette_[i] = {colors[i].red, colors[i].green, colors[i].blue,
                           i < alphaCount ? alphas[i] : kOpaque};
        }
        png_set_packing(png_);
        indices_.resize(width_);
    }

    bool readRow(Rgba* row) override {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_read_row(png_, indices_.empty() ? &row->r : indices_.data(), nullptr);
        lookUp(row);
        return true;
    }

    [[gnu::noinline]] void lookUp(Rgba* row) const {
        for (const png_byte index : indices_) *row++ = palette_[index];
    }

    static void takeBytes(png_structp png, png_bytep destination, std::size_t count) {
        auto& unread = *static_cast<std::string_view*>(png_get_io_ptr(png));
        if (count > unread.size()) png_longjmp(png, 1);
        std::memcpy(destination, unread.data(), count);
        unread.remove_prefix(count);
    }

    png_structp png_ = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, const char*) { png_longjmp(png, 1); },
        [](png_structp, const char*) {});
    png_infop info_ = png_create_info_struct(png_);
    std::string_view unread_;
    std::array<Rgba, PNG_MAX_PALETTE_LENGTH> palette_;
    /// One row; empty for a picture without a palette.
    std::vector<png_byte> indices_;
};

class JpegReader : public PictureReader {
public:
    ~JpegReader() override { jpeg_destroy_decompress(&jpeg_); }

private:
    bool readHeader(const std::string& bytes) override {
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
        width_ = jpeg_.image_width;
        height_ = jpeg_.image_height;
        jpeg_.out_color_space = JCS_EXT_RGBA;
        return true;
    }

    bool readRow(Rgba* row) override {
        if (setjmp(escape_)) return false;
        if (jpeg_.output_scanline == 0) jpeg_start_decompress(&jpeg_);
        JSAMPROW samples = &row->r;
        jpeg_read_scanlines(&jpeg_, &samples, 1);
        // A file that is cut short only earns a warning.
        return errors_.num_warnings == 0;
    }

    jpeg_decompress_struct jpeg_{};
    jpeg_error_mgr errors_{};
    std::jmp_buf escape_{};
};

}  // namespace

std::unique_ptr<PictureReader> PictureReader::open(const std::string& name) {
    auto bytes = files().read(name);
    if (!bytes) return nullptr;
    auto reader = fromBytes(std::move(*bytes), name);
    if (!reader) reportBadFile(name);
    return reader;
}

std::unique_ptr<PictureReader> PictureReader::openQuietly(const std::string& path) {
    auto bytes = FileSystem::readPath(path);
    return bytes ? fromBytes(std::move(*bytes), path) : nullptr;
}

std::unique_ptr<PictureReader> PictureReader::fromBytes(std::string bytes,
                                                        const std::string& name) {
    std::unique_ptr<PictureReader> reader;
    if (bytes.starts_with("\xff\xd8")) {
        reader = std::make_unique<JpegReader>();
    } else {
        reader = std::make_unique<PngReader>();
    }
    reader->name_ = name;
    reader->bytes_ = std::move(bytes);
    const bool fits =
        reader->readHeader(reader->bytes_) && reader->width_ <= Image::kMaxSide &&
        reader->height_ <= Image::kMaxSide &&
        std::size_t{reader->width_} * reader->height_ * sizeof(Rgba) <= kMaxDecodedBytes;
    return fits ? std::move(reader) : nullptr;
}

bool PictureReader::read(std::span<Rgba> rows) {
    if (readQuietly(rows)) return true;
    reportBadFile(name_);
    return false;
}

bool PictureReader::readQuietly(std::span<Rgba> rows) {
    for (; !rows.empty(); rows = rows.subspan(width_)) {
        if (!readRow(rows.data())) return false;
    }
    return true;
}

}  // namespace engine
