#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Coverage.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

class Image;
class PictureReader;

/// A picture made ready for a texture, away from the graphics card and so on any thread:
/// premultiplied, with what of it shows.
struct TexturePixels {
    TexturePixels(int width, int height);
    /// Reads every row, reporting nothing. False when the picture is damaged.
    bool readFrom(PictureReader& reader);

    int width;
    int height;
    PixelBuffer pixels;
    bool opaque = true;
    Coverage coverage;
};

/// A picture on the graphics card, with premultiplied alpha, smooth filtering and clamped edges.
/// One texel is one point. A picture's top row is at v = 0; what a `RenderTexture` has drawn is
/// stored the other way up.
class Texture : public Object {
public:
    /// Null, and reported, when the file is missing or damaged. See also `textures()`.
    static Ref<Texture> load(const std::string& name);
    explicit Texture(const Image& image);
    explicit Texture(const TexturePixels& picture);
    /// With undefined content, to be drawn into; with room for mipmaps when it will have them.
    Texture(int width, int height, bool forMipmaps = false);
    ~Texture() override;

    Size getSize() const { return size_; }
    /// Whether every texel is known to be opaque.
    bool isOpaque() const {
        awaitPixels();
        return opaque_;
    }
    const Coverage& getCoverage() const {
        awaitPixels();
        return coverage_;
    }
    /// Never the same for two textures, even once one has gone.
    std::uint64_t getSerial() const { return serial_; }
    /// Goes up whenever the pixels may have changed.
    std::uint64_t getVersion() const {
        awaitPixels();
        return version_;
    }
    /// A picture loaded in a batch of the texture cache has only its size until the batch ends;
    /// anything that draws it or asks what it shows first has the batch's pixels put in.
    void awaitPixels() const {
        if (unfilled_) finishBatch();
    }
    /// Makes it shrink smoothly. Its sides must be powers of two. The smaller levels are taken
    /// from what it holds now: drawing into it later leaves them behind.
    void generateMipmaps();
    /// Has the software renderer build its code for making mipmaps, which it does the first time
    /// that they are made, at a moment that shows nothing moving: it takes tens of milliseconds.
    static void prepareMipmaps();
    bool isMipmapped() const { return mipmapped_; }
    /// What its texels take on the card.
    std::size_t getStoredBytes() const;

private:
    friend class Batcher;
    friend class Framebuffer;
    friend class Renderer;
    friend class ScreenCache;
    friend class RenderTexture;
    friend class TextureCache;

    /// At its size, showing nothing until `fillWith` gives it its pixels.
    static Ref<Texture> makeUnfilled(int width, int height);
    /// Takes over a picture of its size.
    void fillWith(const TexturePixels& picture);
    static void finishBatch();

    /// Named on the card and set up, with no texels yet.
    struct Unstored {};
    Texture(int width, int height, Unstored);
    /// Stores a picture of its size, or one clear texel for a picture with nothing to show: the
    /// software renderer clears all that a texture stores as it makes it, so a placeholder at its
    /// whole size costs as much fresh memory as the picture. The texture must be bound.
    void store(const TexturePixels& picture);
    /// Has `read` fill one band of rows after another, and takes each over.
    bool fill(const std::function<bool(std::span<Rgba> rows, int top)>& read);
    /// Once the coverage is known; the texture must be bound.
    void giveUpTexelsIfClear();

    void touch() { ++version_; }

    unsigned id_ = 0;
    std::uint64_t serial_;
    std::uint64_t version_ = 0;
    Size size_;
    bool opaque_ = false;
    bool mipmapped_ = false;
    bool unfilled_ = false;
    std::size_t storedTexels_ = 0;
    Coverage coverage_;
};

}  // namespace engine
