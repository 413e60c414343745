#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/FrameRecorder.h"

namespace engine {

class Framebuffer;

/// What stays still while a child works: a picture of the screen's first commands, those that
/// frame after frame have in common. Inside a rectangle that changed, the picture is copied where
/// the commands after those it holds reached in the last frame, and only those commands are drawn
/// over it: what changed and what lies over it, not the room, the counter and the girl under it
/// again.
///
/// The picture is drawn only where it is needed, in squares of `kCell` pixels: a frame first
/// draws it in the squares of its changed rectangles that it doesn't hold yet. Since it starts by
/// clearing all of the screen to an opaque colour, drawing it again anywhere sets the same pixels.
/// A change among the commands it holds, as a cut in the hair under a tool, takes only the squares
/// that the change reaches out of those it holds, unless what it holds changed only a few frames
/// before too: then it is dropped, and a new one is made under what changes.
///
/// The picture ends where no clip is open, so that what is drawn over it needs no stencil from
/// what it holds, and it has a stencil of its own only where its commands clip.
///
/// Past those first commands it also holds the draws over them that have stayed the same, outside
/// any clip, with no command under them that it doesn't hold, for a few frames: the bottles that
/// pour into the mixing bowl, away from the bubbles rising in it. Its invariant: no command that
/// the picture doesn't hold comes before one that it holds and reaches that one's box, so that at
/// every pixel all that it holds comes before all that is drawn over it.
class StillLayers {
public:
    static constexpr int kCell = 32;

    StillLayers();
    ~StillLayers();

    /// Before a frame that is drawn only where it changed, whose first `stillCount` commands are
    /// those of the frame before, `shown`. Answers how many of its first commands the picture
    /// holds, or 0 where it holds none that stayed still. Where some of the commands it holds
    /// changed, after they had stayed the same for a while, it goes on holding the frame's
    /// commands that stand for them, and is drawn anew, as that is needed, in the squares of the
    /// changed ones as they were and as they are (`getChanged`).
    std::size_t use(std::size_t stillCount, const CommandList& shown, const CommandList& recorded);
    /// After `use` and `remake`, with the lists of the last frame and of this one: finds which
    /// of the frame's commands the picture holds besides its first ones, those draws outside any
    /// clip that have stayed the same for a few frames with nothing under them that it doesn't
    /// hold, and where the kept picture differs from it.
    void holdOver(const CommandList& shown, const CommandList& recorded);
    /// Which of the frame's commands the picture holds, its first ones among them; empty where it
    /// holds none.
    const std::vector<bool>& getHeld() const { return held_; }
    /// The boxes, in the screen's pixels, where the kept picture may differ from this one: those
    /// of the last frame's commands that it doesn't hold now, and of those it holds that the last
    /// frame lacked. Elsewhere the last frame showed just what it holds.
    const std::vector<Rect>& getOver() const { return over_; }
    /// The boxes, in the screen's pixels, of the commands that changed among those the picture
    /// holds, in the last frame and in this, and of those that it holds or lets go past its
    /// first ones.
    const std::vector<Rect>& getChanged() const { return changed_; }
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
    bool hasPicture() const { return picture_ != nullptr; }
    /// Drops it, and hands over its picture, if there is one, for another use.
    std::unique_ptr<Framebuffer> release();

private:
    /// Goes on holding the frame's commands that stand for those the picture holds, those of the
    /// frame up to the last that is the same as one of them, and marks the squares of those that
    /// are not as not held. Answers whether it could: not where the frame doesn't start by
    /// clearing all of the screen, where what it would hold ends inside a clip, or where it would
    /// need a stencil that the picture lacks, or has one that it doesn't need.
    bool carryOver(const CommandList& shown, const CommandList& recorded);
    /// Between frames, in debug builds: the picture holds only commands that lie under no open
    /// clip, as many as the frame has at most, and its squares are the screen's; of those past
    /// its first ones, none lies under a command before it that it doesn't hold.
    void checkInvariants(const CommandList& recorded) const;
    void checkHeldOver(const CommandList& recorded) const;
    /// Visits the index of each square that the rectangles reach.
    template <class Visit>
    void forEachSquare(std::span<const Rect> rects, const Visit& visit) const;

    std::unique_ptr<Framebuffer> picture_;
    bool hasStencil_ = false;
    std::size_t count_ = 0;
    std::vector<Rect> changed_;
    /// Which squares the picture holds, row by row from the bottom of `whole_`.
    std::vector<bool> drawn_;
    Rect whole_;
    int columns_ = 0;
    int rows_ = 0;
    /// The fewest first commands that the frames since the picture was made or dropped had in
    /// common with the frame before them, and how many frames that was.
    std::size_t still_ = 0;
    int stillFrames_ = 0;
    /// For how many frames, up to a few, none of the commands that the picture holds changed.
    int framesUnchanged_ = 0;
    bool remade_ = false;
    /// How many first commands the picture held when `held_` was found.
    std::size_t heldFirst_ = 0;
    /// Which of the frame's commands the picture holds, by index, and where the kept picture may
    /// differ from it.
    std::vector<bool> held_;
    std::vector<Rect> over_;
    /// Whether the picture holds commands past its first ones.
    bool holdsOver_ = false;
    /// For each of the last frame's commands, for how many frames, up to a few, it had stayed the
    /// same with nothing under it that the picture doesn't hold; and a hash of that frame's list,
    /// so that these and `held_` are not taken for another's.
    std::vector<std::uint8_t> quiet_;
    std::uint64_t heldList_ = 0;
};

}  // namespace engine
