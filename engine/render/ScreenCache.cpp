#include "engine/render/ScreenCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <cmath>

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
    spares_.clear();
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
    std::erase_if(spares_, [](Spare& spare) { return spare.framesLeft-- == 0; });
    checkInvariants();
}

void ScreenCache::prepareFade(bool givesBack) {
    if (viewport_.isEmpty()) return;
    // What lies under the veil is kept in a picture of its own only on a window that keeps its
    // pixels; each fade draws its incoming scene ahead into one.
    const std::size_t wanted = (keepsPixels_ && !kept_ ? 2 : 1) - (givesBack ? 1 : 0);
    for (Spare& spare : spares_) spare.framesLeft = std::max(spare.framesLeft, kPreparedFrames);
    while (spares_.size() < wanted) {
        spares_.push_back({makePicture(viewport_.size), kPreparedFrames});
    }
}

void ScreenCache::giveBack(std::unique_ptr<Framebuffer> picture) {
    if (!picture || viewport_.isEmpty()) return;
    const Size& size = picture->getTexture()->getSize();
    if (std::lround(size.width) != std::lround(viewport_.size.width) ||
        std::lround(size.height) != std::lround(viewport_.size.height)) {
        return;
    }
    spares_.push_back({std::move(picture), 0});
}

std::unique_ptr<Framebuffer> ScreenCache::takePicture() {
    if (spares_.empty()) return makePicture(viewport_.size, false);
    std::unique_ptr<Framebuffer> picture = std::move(spares_.back().picture);
    spares_.pop_back();
    return picture;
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

RenderTarget ScreenCache::getKeptTarget(const RenderTarget& screen, bool withStencil) {
    if (!kept_) kept_ = takePicture();
    if (withStencil) kept_->addStencil();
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
    if (!ahead.picture) {
        ahead.picture = takePicture();
        // The fade has made all that it makes: what is left for it goes at the frame's end.
        for (Spare& spare : spares_) spare.framesLeft = 0;
    }
    return ahead;
}

RenderTarget ScreenCache::getAheadTarget(const RenderTarget& screen, bool withStencil) {
    if (withStencil) ahead_->picture->addStencil();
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
    // On a window that doesn't keep its pixels, every frame is drawn into it.
    if (!keepsPixels_) kept_->addStencil();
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
    assert(keepsPixels_ || (kept_ && kept_->hasStencil()));
    assert(!keepsPixels_ || !kept_ || holds_ == Holds::UnderVeil);
    assert(holds_ != Holds::UnderVeil || (kept_ && underCount_ <= shown_.commands.size()));
    assert(holds_ != Holds::Unknown || !current_);
    assert(!ahead_ || (ahead_->picture && ahead_->rows <= whole_.size.height));
    assert(
        std::ranges::all_of(spares_, [](const Spare& spare) { return spare.picture != nullptr; }));
}

}  // namespace engine
