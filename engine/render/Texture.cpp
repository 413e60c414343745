#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Size sizeOf(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

Rgba premultiply(Rgba pixel) {
    const auto scaled = [&](int channel) {
        return static_cast<std::uint8_t>((channel * pixel.a + kOpaque / 2) / kOpaque);
    };
    if (pixel.a == 0) return {};
    return pixel.a == kOpaque ? pixel
                              : Rgba{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

}  // namespace

Texture::Texture(const Image& image)
    : size_(sizeOf(image.getWidth(), image.getHeight())),
      opaque_(std::ranges::all_of(image.getPixels(), [](Rgba p) { return p.a == kOpaque; })),
      coverage_(image.getWidth(), image.getHeight()) {
    if (opaque_) {
        coverage_.add({{}, size_});
        upload(image.getPixels().data());
        return;
    }
    coverage_.addVisiblePixels(image);
    std::vector<Rgba> pixels(image.getPixels().begin(), image.getPixels().end());
    for (Rgba& pixel : pixels)
        pixel = premultiply(pixel);
    upload(pixels.data());
}

Texture::Texture(int width, int height) : size_(sizeOf(width, height)), coverage_(width, height) {
    upload(nullptr);
}

Texture::~Texture() {
    if (renderer().isReady()) glDeleteTextures(1, &id_);
}

void Texture::upload(const void* pixels) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(size_.width),
                 static_cast<GLsizei>(size_.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void Texture::generateMipmaps() {
    glBindTexture(GL_TEXTURE_2D, id_);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace engine
