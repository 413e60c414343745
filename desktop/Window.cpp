#include "desktop/Window.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <string>
#include <string_view>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>

/// The software renderer loses a few kilobytes of its own when it compiles some shaders.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
/// The leak check can crash on the thread-local storage of a driver that was loaded at run time.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

using namespace engine;

namespace {

/// Leaves room for the title bar and the desktop's panels.
constexpr float kShareOfDisplay = 0.9f;
constexpr int kLeastSide = 160;

Size sizeOf(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

void request(const SurfaceAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

Size fittedToDisplay(Size frame) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return frame;
    const Size largest = letterbox(frame, sizeOf(usable.w, usable.h) * kShareOfDisplay).size;
    return largest.height < frame.height ? largest : frame;
}

/// Without a display SDL falls back on a driver that draws where nobody sees it.
bool fellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

/// Whether what is drawn on the current surface is still there after it has been shown. A pixel
/// buffer is never swapped; a window surface keeps its pixels only if asked and able to.
bool surfaceKeepsPixels() {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    EGLint id = 0;
    EGLint found = 0;
    EGLConfig config = nullptr;
    EGLint kinds = 0;
    if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &id)) return false;
    const EGLint query[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (!eglChooseConfig(display, query, &config, 1, &found) || found != 1 ||
        !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &kinds)) {
        return false;
    }
    if (!(kinds & EGL_WINDOW_BIT)) return true;
    if (!(kinds & EGL_SWAP_BEHAVIOR_PRESERVED_BIT)) return false;
    EGLint behaviour = 0;
    return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
}

}  // namespace

Rect letterbox(Size frame, Size area) {
    const Size fitted = frame * std::min(area.width / frame.width, area.height / frame.height);
    const Size size{std::max(1.0f, std::round(fitted.width)),
                    std::max(1.0f, std::round(fitted.height))};
    const Vec2 corner = area.centre() - size.centre();
    return {{std::floor(corner.x), std::floor(corner.y)}, size};
}

Window::Window(Size frame, Mode mode, const SurfaceAttributes& attributes) : frame_(frame) {
    if (mode == Mode::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!SDL_getenv("XDG_RUNTIME_DIR")) {
        // Wayland can't be there, and merely asking makes its library complain.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no display");
    if (fellBackToNoDisplay()) {
        SDL_SetError("neither X11 nor Wayland answers");
        fail("no display");
    }
    request(attributes);

    const Size size = mode == Mode::Offscreen ? frame : fittedToDisplay(frame);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode == Mode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Hair Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height), flags);
    if (!window_) fail("cannot open a window");
    if (mode != Mode::Offscreen) SDL_SetWindowMinimumSize(window_, kLeastSide, kLeastSide);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) fail("no OpenGL ES 2");
    SDL_GL_SetSwapInterval(1);
    keepsPixels_ = surfaceKeepsPixels();
}

Window::~Window() {
#ifdef __SANITIZE_ADDRESS__
    // Now instead of at exit: once the graphics driver is unloaded, the few kilobytes that its
    // globals hold look leaked. The game has shut down by now.
    __lsan_do_leak_check();
#endif
    close();
}

void Window::fail(const char* what) {
    const std::string message = std::string(what) + " (" + SDL_GetError() + ")";
    close();
    throw std::runtime_error(message);
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Size Window::getSize() const {
    int width = 1, height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    return sizeOf(width, height);
}

Size Window::getPixelSize() const {
    int width = 1, height = 1;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return sizeOf(width, height);
}

Rect Window::getViewport() const {
    return letterbox(frame_, getPixelSize());
}

Vec2 Window::toFrame(Vec2 windowFractions) const {
    const Rect viewport = getViewport();
    const Vec2 inside =
        getPixelSize().at({windowFractions.x, 1 - windowFractions.y}) - viewport.origin;
    return {inside.x / viewport.size.width, inside.y / viewport.size.height};
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}
