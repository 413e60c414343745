#pragma once

#include <memory>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/math/Geometry.h"

struct SDL_Window;

/// The game's window with its OpenGL ES 2 context. It shows the frame as large as fits, centred
/// between black bars.
class Window {
public:
    enum class Mode { Windowed, Fullscreen, Offscreen };

    /// Throws `std::runtime_error`, with a line for the player, when there is nothing to draw on.
    Window(engine::Size frame, Mode mode, const engine::SurfaceAttributes& attributes);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Where the frame is shown, in pixels from the window's bottom left.
    engine::Rect getViewport() const;
    /// In the units of mouse events, which need not be pixels.
    engine::Size getSize() const;
    /// From fractions of the window, measured from its top left, to fractions of the frame,
    /// measured from its bottom left.
    engine::Vec2 toFrame(engine::Vec2 windowFractions) const;
    void present();
    /// Whether what was drawn is still there after `present`, so that the next frame need only
    /// draw what changes.
    bool keepsPixels() const { return keepsPixels_; }

private:
    engine::Size getPixelSize() const;
    [[noreturn]] void fail(const char* what);
    void close();

    engine::Size frame_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool keepsPixels_ = false;
};

/// The largest rectangle of the frame's shape that fits the area, centred, in whole pixels.
engine::Rect letterbox(engine::Size frame, engine::Size area);
