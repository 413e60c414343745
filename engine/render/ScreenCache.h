#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/FrameRecorder.h"

namespace engine {

class Framebuffer;

/// What the screen keeps from one frame to the next, so that a frame need draw only what changed:
/// the kept picture, with the list of what it was drawn from, and the picture that a fade's
/// incoming scene is drawn ahead into.
///
/// The kept picture is the size of the screen's viewport, drawn like the screen and shown pixel
/// for pixel. A window that keeps its pixels is its own kept picture, and has one of its own only
/// while a veil lies over it: what lies under the veil, for the length of the fade.
///
/// Between frames, in debug builds, it checks that:
/// - a window that doesn't keep its pixels has a kept picture, and one that does has one only
///   under a veil;
/// - under a veil, what is listed holds what lies under it;
/// - nothing that is unknown is taken to be current;
/// - the picture drawn ahead is drawn in no more rows than it has.
class ScreenCache {
public:
    /// What the kept picture was drawn from, as `getShown` lists it.
    enum class Holds : std::uint8_t {
        /// Nothing that is listed: there was no frame yet, or the last one was only partly
        /// recorded. The next frame is drawn whole.
        Unknown,
        /// All of the last frame.
        LastFrame,
        /// The last frame but for its veil, which the window shows over it: the first
        /// `getUnderCount` commands listed.
        UnderVeil,
    };

    /// What frames to come will draw, kept in a picture of the screen's size while a fade draws
    /// ahead. The picture holds `shown` in its first `rows` rows of pixels, and nothing yet in the
    /// rest.
    struct Ahead {
        std::unique_ptr<Framebuffer> picture;
        CommandList shown;
        float rows = 0;
    };

    ScreenCache();
    ~ScreenCache();

    /// A picture the size of the screen's viewport, to be shown pixel for pixel.
    static std::unique_ptr<Framebuffer> makePicture(const Size& size, bool withStencil = true);
    /// The picture as a target that draws like the screen.
    static RenderTarget targetOf(const Framebuffer& picture, const RenderTarget& screen);

    /// Before a frame: a screen of another size, or of the other kind, starts afresh.
    void fit(const RenderTarget& screen);
    void clear();

    Holds holds() const { return holds_; }
    /// Whether the kept picture holds what is listed: not after `forget`, nor after a frame drawn
    /// on a window past it.
    bool isCurrent() const { return current_; }
    const CommandList& getShown() const { return shown_; }
    std::size_t getUnderCount() const { return underCount_; }
    /// The screen's pixels, as the kept picture has them.
    const Rect& getWhole() const { return whole_; }

    /// The next frame draws all of the kept picture anew.
    void forget() { current_ = false; }
    /// The frame was drawn on the window: the kept picture, unless it is the window, fell behind.
    void drewOnWindow() { current_ = keepsPixels_; }
    /// The kept picture holds the frame.
    void drewIntoPicture() { current_ = true; }
    /// The kept picture holds the frame's first commands, and the window its veil over them.
    void drewUnderVeil(std::size_t underCount);
    /// What lies under the last frame's veil is what is listed now.
    void leaveVeil();
    /// After a frame: `recorded` is listed as what it shows, if all of it was recorded; otherwise
    /// nothing is known, but all of it is in the kept picture.
    void endFrame(CommandList& recorded, bool recordedAll);

    /// Where the screen's frame is drawn: the window that keeps its pixels, or the kept picture.
    RenderTarget getPictureTarget(const RenderTarget& screen) const;
    /// The kept picture, made if there is none, as a target that draws like the screen; with a
    /// stencil if asked, or on a window that doesn't keep its pixels.
    RenderTarget getKeptTarget(const RenderTarget& screen, bool withStencil = false);
    Texture* getKeptTexture() const;
    /// Where a frame drawn whole is drawn, a picture of its own, made if there is none: the kept
    /// picture and what it is known to hold stay as they were.
    RenderTarget getReferenceTarget(const RenderTarget& screen);
    Texture* getReferenceTexture() const;

    /// A fade is to start soon: makes now the pictures that its first frame would make, with
    /// stencils, but for one that will be given back as it starts, if `givesBack`. They wait for
    /// it for at most `kPreparedFrames` frames.
    void prepareFade(bool givesBack);
    /// A picture of the viewport's size that the frame no longer needs, for a picture that the
    /// frame makes after it; it goes at the frame's end.
    void giveBack(std::unique_ptr<Framebuffer> picture);

    bool hasAhead() const { return ahead_.has_value(); }
    /// The picture drawn ahead, made if there is none, and a target that draws into it, with a
    /// stencil if asked.
    Ahead& getAhead();
    RenderTarget getAheadTarget(const RenderTarget& screen, bool withStencil);
    void dropAhead();
    /// Makes the picture drawn ahead, if it is whole, the kept picture of the last frame, with
    /// the veil over it.
    void takeAhead();

    /// How long pictures made for a fade wait for it: the loading screen makes them at most a
    /// couple of seconds before it is left.
    static constexpr int kPreparedFrames = 180;

private:
    /// A picture made before it was needed, or given back.
    struct Spare {
        std::unique_ptr<Framebuffer> picture;
        /// The frames after this one that it waits for.
        int framesLeft = 0;
    };

    /// A spare if there is one, or a new picture with no stencil. A spare holds what it held: it
    /// is taken only for pictures that are drawn all over before any of them is shown.
    std::unique_ptr<Framebuffer> takePicture();
    void checkInvariants() const;

    /// Where the screen was last drawn, in the window's pixels, and whether it keeps its pixels.
    Rect viewport_;
    bool keepsPixels_ = false;
    Rect whole_;
    std::unique_ptr<Framebuffer> kept_;
    Holds holds_ = Holds::Unknown;
    bool current_ = false;
    std::size_t underCount_ = 0;
    CommandList shown_;
    std::optional<Ahead> ahead_;
    std::unique_ptr<Framebuffer> reference_;
    std::vector<Spare> spares_;
};

}  // namespace engine
