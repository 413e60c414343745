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
    bool hasStencil() const { return stencil_ != 0; }
    /// Gives it a stencil buffer, if it has none; what the stencil holds at first is undefined.
    void addStencil();

private:
    /// Inside a pass into it.
    void attachStencil();

    Ref<Texture> texture_;
    unsigned id_ = 0;
    unsigned stencil_ = 0;
};

}  // namespace engine
