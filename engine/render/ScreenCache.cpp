#include "engine/render/ScreenCache.h"

#include <GLES2/gl2.h>

#include <cassert>

#include "engine/render/Batcher.h"
#include "engine/render/Framebuffer.h"

namespace engine {
ScreenCache::ScreenCache() = default;
ScreenCache::~ScreenCache() = default;

void ScreenCache::fit(const RenderTarget& screen) {
    checkInvariants();
    if (screen.viewport != viewport_ || screen.keepsPixels != keepsPixels_) {
        clear();
        viewport_ = screen.viewport;
        keepsPixels_ = screen.keepsPixels;
        whole_ = keepsPixels_ ? viewport_ : Rect{{}, viewport_.size};
    }
    if (!keepsPixels_ && !kept_) {
        kept_ = makePicture(viewport_.size);
        holds_ = Holds::Unknown;
        current_ = false;
    }
}

void ScreenCache::clear() {
    viewport_ = {};
    kept_.reset();
    ahead_.reset();
    reference_.reset();
    shown_.clear();
    holds_ = Holds::Unknown;
    current_ = false;
}

void ScreenCache::drewUnderVeil(std::size_t underCount) {
    holds_ = Holds::UnderVeil;
    underCount_ = underCount;
    current_ = true;
}

void ScreenCache::leaveVeil() {
    if (holds_ != Holds::UnderVeil) return;
    shown_.commands.resize(underCount_);
    holds_ = Holds::LastFrame;
}

void ScreenCache::endFrame(CommandList& recorded, bool recordedAll) {
    if (!recordedAll) {
        holds_ = Holds::Unknown;
        current_ = false;
    } else if (holds_ != Holds::UnderVeil) {
        holds_ = Holds::LastFrame;
    }
    // On a window that keeps its pixels, the veil's picture goes with the veil.
    if (keepsPixels_ && holds_ != Holds::UnderVeil) kept_.reset();
    std::swap(shown_, recorded);
    recorded.clear();
    shown_.dropMaterials();
    checkInvariants();
}

RenderTarget ScreenCache::targetOf(const Framebuffer& picture, const RenderTarget& screen) {
    return {screen.size,
            {{}, screen.viewport.size},
            picture.getTarget().framebuffer,
            nullptr,
            Batcher::drawsUpsideDown()};
}

RenderTarget ScreenCache::getPictureTarget(const RenderTarget& screen) const {
    return keepsPixels_ ? screen : targetOf(*kept_, screen);
}

RenderTarget ScreenCache::getKeptTarget(const RenderTarget& screen) {
    if (!kept_) kept_ = makePicture(viewport_.size);
    return targetOf(*kept_, screen);
}

Texture* ScreenCache::getKeptTexture() const {
    return kept_->getTexture();
}

RenderTarget ScreenCache::getReferenceTarget(const RenderTarget& screen) {
    if (!reference_) reference_ = makePicture(viewport_.size);
    return targetOf(*reference_, screen);
}

Texture* ScreenCache::getReferenceTexture() const {
    return reference_->getTexture();
}

ScreenCache::Ahead& ScreenCache::getAhead() {
    Ahead& ahead = ahead_ ? *ahead_ : ahead_.emplace();
    if (!ahead.picture) ahead.picture = makePicture(viewport_.size);
    return ahead;
}

RenderTarget ScreenCache::getAheadTarget(const RenderTarget& screen) const {
    return targetOf(*ahead_->picture, screen);
}

void ScreenCache::dropAhead() {
    ahead_.reset();
}

void ScreenCache::takeAhead() {
    Ahead ahead = std::move(*ahead_);
    ahead_.reset();
    if (ahead.rows < whole_.size.height) return;
    // Whatever the window shows now, each frame of the fade's second half shows the kept picture
    // with the veil over it.
    kept_ = std::move(ahead.picture);
    shown_ = std::move(ahead.shown);
    underCount_ = shown_.commands.size();
    holds_ = Holds::UnderVeil;
    checkInvariants();
}

std::unique_ptr<Framebuffer> ScreenCache::makePicture(const Size& size, bool withStencil) {
    auto picture =
        std::make_unique<Framebuffer>(static_cast<int>(std::lround(size.width)),
                                      static_cast<int>(std::lround(size.height)), withStencil);
    // Shown 1:1, each pixel is the texel under its centre: filtering would mix in a little of the
    // next where texture coordinates round.
    glBindTexture(GL_TEXTURE_2D, picture->getTexture()->id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return picture;
}

void ScreenCache::checkInvariants() const {
    if (viewport_.isEmpty()) return;
    assert(keepsPixels_ || kept_);
    assert(!keepsPixels_ || !kept_ || holds_ == Holds::UnderVeil);
    assert(holds_ != Holds::UnderVeil || (kept_ && underCount_ <= shown_.commands.size()));
    assert(holds_ != Holds::Unknown || !current_);
    assert(!ahead_ || (ahead_->picture && ahead_->rows <= whole_.size.height));
}

}  // namespace engine
