#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/FrameRecorder.h"

namespace engine {

class Framebuffer;

/// What stays still while a child works: a picture of the screen's first commands, those that
/// frame after frame have in common, drawn once. Inside a rectangle that changed, the picture is
/// copied and only the commands after those it holds are drawn over it: what changed and what lies
/// over it, not the room, the counter and the girl under it again.
///
/// The picture ends where no clip is open, so that what is drawn over it needs no stencil from
/// what it holds.
class StillLayers {
public:
    StillLayers();
    ~StillLayers();

    /// Before a frame that is drawn only where it changed, whose first `stillCount` commands are
    /// those of the frame before. Answers how many of its first commands the picture holds, or 0
    /// where it holds none that stayed still.
    std::size_t use(std::size_t stillCount);
    /// How many of the frame's first commands a new picture should hold, once some stayed still
    /// for a few frames and they are more than the picture holds; else 0. The frame must start
    /// by clearing all of `whole` to an opaque colour, so that the picture holds all that lies
    /// under what is drawn over it.
    std::size_t wanted(const CommandList& recorded, const Rect& whole) const;
    /// Makes the picture, which is to hold the first `count` commands, and answers a target that
    /// draws into it like the screen.
    RenderTarget remake(std::size_t count, const RenderTarget& screen);
    Texture* getTexture() const;
    /// The frame is drawn otherwise: the picture no longer holds what lies under it.
    void drop();

private:
    std::unique_ptr<Framebuffer> picture_;
    std::size_t count_ = 0;
    /// The fewest first commands that the frames since the picture was made or dropped had in
    /// common with the frame before them, and how many frames that was.
    std::size_t still_ = 0;
    int stillFrames_ = 0;
};

}  // namespace engine
