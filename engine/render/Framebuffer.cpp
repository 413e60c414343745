/*
 * Makes a texture drawable through a GL framebuffer object, with a stencil buffer added at
 * construction or later. Attaching happens inside `drawInto`, because GL attaches to whichever
 * framebuffer is bound.
 */
#include "engine/render/Framebuffer.h"

#include <GLES2/gl2.h>

namespace engine {

Framebuffer::Framebuffer(int width, int height, bool withStencil, bool forMipmaps)
    : texture_(make<Texture>(width, height, forMipmaps)) {
    glGenFramebuffers(1, &id_);
    // `getTarget` copies `id_`, so the name is generated first; the texture is attached before the
    // clear, which needs somewhere to land.
    renderer().drawInto(getTarget(), [&] {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->id_,
                               0);
        if (withStencil) attachStencil();
        renderer().clear({});
    });
}

void Framebuffer::addStencil() {
    if (!stencil_) renderer().drawInto(getTarget(), [&] { attachStencil(); });
}

void Framebuffer::attachStencil() {
    const Size& size = texture_->getSize();
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, static_cast<int>(size.width),
                          static_cast<int>(size.height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
}

Framebuffer::~Framebuffer() {
    // No GL call is made unless the renderer is ready. GL ignores a zero name, so a missing
    // stencil needs no check.
    if (!renderer().isReady()) return;
    glDeleteFramebuffers(1, &id_);
    glDeleteRenderbuffers(1, &stencil_);
}

RenderTarget Framebuffer::getTarget() const {
    return {texture_->getSize(), {{}, texture_->getSize()}, id_, texture_};
}

}  // namespace engine
