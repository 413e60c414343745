#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// A texture that can be drawn into; transparent at first.
class Framebuffer {
public:
    Framebuffer(int width, int height, bool withStencil, bool forMipmaps = false);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    Texture* getTexture() const { return texture_; }
    RenderTarget getTarget() const;

private:
    Ref<Texture> texture_;
    unsigned id_ = 0;
    unsigned stencil_ = 0;
};

}  // namespace engine
