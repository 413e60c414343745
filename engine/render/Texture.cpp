/*
 * Turns straight-alpha pixels into premultiplied GL textures, noting on the way whether all are
 * opaque and where they show. Pixels come by two paths: a TexturePixels is read and converted
 * without any GL call and then stored in one go, while an Image is converted and uploaded band by
 * band. Both end in the same check, which swaps a picture with nothing to show for a single clear
 * texel. A texture made unfilled stands at its full size until fillWith brings its pixels. Uploads
 * go to whichever texture is bound, so binding comes first.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/PictureReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// Answers whether every pixel is opaque.
bool premultiply(std::span<Rgba> pixels) {
    // Opaque pixels are skipped, as scaling by full alpha changes nothing. Adding half of kOpaque
    // rounds to the nearest value: channel 101 at alpha 128 gives (12928 + 127) / 255 = 51, where
    // plain division would give 50.
    bool opaque = true;
    for (Rgba& pixel : pixels) {
        if (pixel.a == kOpaque) continue;
        opaque = false;
        const auto scaled = [alpha = pixel.a](unsigned channel) {
            return static_cast<std::uint8_t>((channel * alpha + kOpaque / 2) / kOpaque);
        };
        pixel = pixel.a ? Rgba{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a} : Rgba{};
    }
    return opaque;
}

/// Premultiplies at most `Coverage::kCell` whole rows, the first of which is row `top`, and notes
/// what of them shows. Answers whether every pixel is opaque.
bool takeOver(std::span<Rgba> rows, int top, Coverage& coverage) {
    const bool opaque = premultiply(rows);
    coverage.addPixels(rows, top);
    return opaque;
}

std::uint64_t nextSerial() {
    // Atomic, so that textures made on two threads can't share a number. The first is 1.
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

}  // namespace

TexturePixels::TexturePixels(int width, int height)
    : width(width),
      height(height),
      pixels(static_cast<std::size_t>(width) * height),
      coverage(width, height) {}

bool TexturePixels::readFrom(PictureReader& reader) {
    for (int top = 0; top < height; top += Coverage::kCell) {
        // The last band may be shorter: were kCell 32, a height of 70 would give bands of 32, 32
        // and 6 rows.
        const auto rows = pixels.get()
                              .subspan(top * width)
                              .first(std::min(Coverage::kCell, height - top) * width);
        // The bands before this one are already converted, so after a failure the picture is only
        // partly filled and `load` discards it.
        if (!reader.readQuietly(rows)) return false;
        opaque &= takeOver(rows, top, coverage);
    }
    return true;
}

Ref<Texture> Texture::load(const std::string& name) {
    const auto reader = PictureReader::open(name);
    if (!reader) return nullptr;
    TexturePixels picture(reader->getWidth(), reader->getHeight());
    if (picture.readFrom(*reader)) return make<Texture>(picture);
    reportBadFile(name);
    return nullptr;
}

Texture::Texture(const TexturePixels& picture)
    : Texture(picture.width, picture.height, Unstored{}) {
    // The delegated constructor has left the texture bound, as `store` needs.
    store(picture);
}

Ref<Texture> Texture::makeUnfilled(int width, int height) {
    Ref<Texture> texture(new Texture(width, height, Unstored{}));
    // Nothing has been added to the coverage yet, so this stores the one clear texel.
    texture->giveUpTexelsIfClear();
    texture->unfilled_ = true;
    return texture;
}

void Texture::fillWith(const TexturePixels& picture) {
    // Other textures may have been bound since this one was made.
    glBindTexture(GL_TEXTURE_2D, id_);
    store(picture);
    unfilled_ = false;
    touch();
}

void Texture::store(const TexturePixels& picture) {
    opaque_ = picture.opaque;
    coverage_ = picture.coverage;
    if (coverage_.getBounds().isEmpty()) {
        giveUpTexelsIfClear();
        return;
    }
    // Specifies the storage anew rather than updating it, since an unfilled texture has only one
    // texel until now.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.pixels.get().data());
    storedTexels_ = static_cast<std::size_t>(picture.width) * picture.height;
}

Texture::Texture(const Image& image) : Texture(image.getWidth(), image.getHeight()) {
    // The rows are copied because `fill` premultiplies them in place, and the image must keep its
    // own.
    fill([&](std::span<Rgba> rows, int top) {
        std::ranges::copy(image.getPixels().subspan(top * image.getWidth(), rows.size()),
                          rows.begin());
        return true;
    });
}

Texture::Texture(int width, int height, bool forMipmaps) : Texture(width, height, Unstored{}) {
    // The software renderer stores the smaller levels as well when the filter asks for them as
    // the picture is made; made later, they take a new copy of it all while the old one goes.
    if (forMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Until the smaller levels exist, a mipmap filter would leave the texture incomplete;
    // `generateMipmaps` sets it again once they do.
    if (forMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    storedTexels_ = static_cast<std::size_t>(width) * height;
}

Texture::Texture(int width, int height, Unstored)
    : serial_(nextSerial()),
      size_{static_cast<float>(width), static_cast<float>(height)},
      coverage_(width, height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default filter expects mipmaps, and OpenGL ES 2 samples sides that aren't powers of two
    // only with clamped edges and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
    if (renderer().isReady()) glDeleteTextures(1, &id_);
}

bool Texture::fill(const std::function<bool(std::span<Rgba>, int)>& read) {
    const int width = static_cast<int>(size_.width);
    const int height = static_cast<int>(size_.height);
    std::vector<Rgba> band(width * Coverage::kCell);
    // Raised before reading, so that a read that fails halfway still counts as a change.
    touch();
    opaque_ = true;
    for (int top = 0; top < height; top += Coverage::kCell) {
        const int count = std::min(Coverage::kCell, height - top);
        const auto rows = std::span(band).first(width * count);
        if (!read(rows, top)) return false;
        // Must come before the upload, as it premultiplies the band in place.
        opaque_ &= takeOver(rows, top, coverage_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                        rows.data());
    }
    giveUpTexelsIfClear();
    return true;
}

void Texture::giveUpTexelsIfClear() {
    // A picture with nothing to show, such as the placeholder of a bone that a station dresses,
    // keeps its size but gives up its texels: any sample of one clear texel is as clear.
    if (!coverage_.getBounds().isEmpty()) return;
    constexpr Rgba kClear{};
    // `size_` stays as it was, so layout still sees the full picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &kClear);
    touch();
    storedTexels_ = 1;
}

void Texture::generateMipmaps() {
    glBindTexture(GL_TEXTURE_2D, id_);
    glGenerateMipmap(GL_TEXTURE_2D);
    touch();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    mipmapped_ = true;
}

void Texture::prepareMipmaps() {
    // The framebuffer is a temporary that goes at the end of the statement.
    Framebuffer(64, 64, false).getTexture()->generateMipmaps();
}

void Texture::finishBatch() {
    textures().finishBatch();
}

std::size_t Texture::getStoredBytes() const {
    // Before the batch ends, an unfilled texture would count just its one placeholder texel.
    awaitPixels();
    // The smaller levels add a third.
    const std::size_t level = storedTexels_ * sizeof(Rgba);
    // With 4-byte texels, 64 by 64 takes 16384 bytes, and 21845 with mipmaps.
    return mipmapped_ ? level + level / 3 : level;
}

}  // namespace engine
