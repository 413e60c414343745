#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/FrameRecorder.h"

namespace engine {

class Framebuffer;

/// What stays still while a child works: a picture of the screen's first commands, those that
/// frame after frame have in common. Inside a rectangle that changed, the picture is copied and
/// only the commands after those it holds are drawn over it: what changed and what lies over it,
/// not the room, the counter and the girl under it again.
///
/// The picture is drawn only where it is needed, in squares of `kCell` pixels: a frame first
/// draws it in the squares of its changed rectangles that it doesn't hold yet. Since it starts by
/// clearing all of the screen to an opaque colour, drawing it again anywhere sets the same pixels.
///
/// The picture ends where no clip is open, so that what is drawn over it needs no stencil from
/// what it holds, and it has a stencil of its own only where its commands clip.
class StillLayers {
public:
    static constexpr int kCell = 32;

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
    /// Starts a picture that is to hold the first `count` commands of the frame, of which none
    /// is drawn yet. `whole` is the screen's pixels, as the changed rectangles are given.
    void remake(std::size_t count, const CommandList& recorded, const RenderTarget& screen,
                const Rect& whole);
    /// The squares of the rectangles that the picture doesn't hold yet, as a few rectangles in
    /// the screen's pixels, which it holds from now on: the frame draws them into it first.
    std::vector<Rect> takeUndrawn(std::span<const Rect> rects);
    /// A target that draws into the picture like the screen.
    RenderTarget getTarget(const RenderTarget& screen) const;
    Texture* getTexture() const;
    /// The frame is drawn otherwise: the picture no longer holds what lies under it.
    void drop();

private:
    std::unique_ptr<Framebuffer> picture_;
    bool hasStencil_ = false;
    std::size_t count_ = 0;
    /// Which squares the picture holds, row by row from the bottom of `whole_`.
    std::vector<bool> drawn_;
    Rect whole_;
    int columns_ = 0;
    int rows_ = 0;
    /// The fewest first commands that the frames since the picture was made or dropped had in
    /// common with the frame before them, and how many frames that was.
    std::size_t still_ = 0;
    int stillFrames_ = 0;
};

}  // namespace engine
