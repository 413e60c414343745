#include "engine/render/StillLayers.h"

#include "engine/render/Framebuffer.h"
#include "engine/render/ScreenCache.h"

namespace engine {
namespace {

/// A picture is made only once its commands have stayed still for this many frames: making it
/// draws them over the whole screen.
constexpr int kFramesStill = 8;

}  // namespace

StillLayers::StillLayers() = default;
StillLayers::~StillLayers() = default;

std::size_t StillLayers::use(std::size_t stillCount) {
    if (picture_ && count_ > stillCount) drop();
    // The frames are looked at in runs of a few, so that one change under everything doesn't
    // keep the picture from holding more once that has stayed still again.
    if (stillFrames_ == kFramesStill) stillFrames_ = 0;
    still_ = stillFrames_ ? std::min(still_, stillCount) : stillCount;
    ++stillFrames_;
    return picture_ ? count_ : 0;
}

std::size_t StillLayers::wanted(const CommandList& recorded, const Rect& whole) const {
    if (stillFrames_ < kFramesStill || recorded.commands.empty()) return 0;
    const Command& first = recorded.commands.front();
    if (first.kind != Command::Kind::Clear || first.clearColor.a != kOpaque || first.box != whole ||
        first.state.stencilBits) {
        return 0;
    }
    // Back to where no clip is open.
    std::size_t count = std::min(still_, recorded.commands.size());
    const auto outsideClips = [&](std::size_t index) {
        const Command& command = recorded.commands[index];
        return command.kind != Command::Kind::ClearStencil && !command.state.stencilBits &&
               !command.state.shapeBit;
    };
    while (count > 0 && !outsideClips(count - 1)) --count;
    // A clear alone is not worth a picture.
    return count > std::max<std::size_t>(count_, 1) ? count : 0;
}

RenderTarget StillLayers::remake(std::size_t count, const RenderTarget& screen) {
    if (!picture_) picture_ = ScreenCache::makePicture(screen.viewport.size);
    count_ = count;
    stillFrames_ = 0;
    return ScreenCache::targetOf(*picture_, screen);
}

Texture* StillLayers::getTexture() const {
    return picture_->getTexture();
}

void StillLayers::drop() {
    picture_.reset();
    count_ = 0;
    stillFrames_ = 0;
}

}  // namespace engine
