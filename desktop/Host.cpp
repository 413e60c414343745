/*
 * Drives the game from one loop that handles the waiting events, runs the steps that are due,
 * draws once and sleeps until the next frame. While nothing is animating, the loop blocks on
 * events instead and draws nothing. Mouse and finger events both end in `touch`, which turns
 * fractions of the window into a place on the visible part of the world.
 */
#include "desktop/Host.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

/// Touch screens number their fingers from 0 upward.
constexpr int kMouseFinger = -1;
/// A machine that falls further behind than this plays slower instead of never catching up.
constexpr int kMostStepsPerFrame = 5;

Clock::duration toDuration(float seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
}

}  // namespace

Host::Host(Application& application, Size frame, Window::Mode mode)
    : application_(application), window_(frame, mode, application.getSurfaceAttributes()) {
    // Otherwise SDL would also report fingers as mouse events, and one touch would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!audio().open()) logLine("No sound device: playing silently");
    director().start(frame);
}

Host::~Host() {
    // This runs before the members are destroyed, so the window and its OpenGL context still exist
    // while the director shuts down.
    director().shutDown();
    audio().close();
}

bool Host::run() {
    if (!application_.onLaunch()) return false;
    const Clock::duration stepTime = toDuration(kStepSeconds);
    Clock::time_point nextStep = Clock::now();
    while (!director().hasEnded()) {
        SDL_Event event;
        if (!director().isAnimating()) {
            if (SDL_WaitEvent(&event)) handle(event);
            // The time spent waiting is not owed as steps: when an event sets things moving, the
            // first step is due at once.
            nextStep = Clock::now();
            continue;
        }
        while (SDL_PollEvent(&event)) handle(event);

        // A step that is all but due runs now: a display in time with the steps then never sees
        // none in one frame and two in the next.
        const Clock::time_point now = Clock::now();
        // Drops the backlog beyond the limit. With the earliest step due four step times ago, the
        // loop below runs those due at -4, -3, -2, -1 and 0, which makes five.
        nextStep = std::max(nextStep, now - (kMostStepsPerFrame - 1) * stepTime);
        // Asked again before each step, since a step can bring the animation to rest. The drawing
        // below still follows, so the last state is shown.
        for (; nextStep <= now + stepTime / 4 && director().isAnimating(); nextStep += stepTime) {
            director().step();
        }
        director().draw(window_.getViewport(), window_.keepsPixels());
        window_.present();
        // `nextStep - stepTime` is when the latest step was due, so frames are spaced from the
        // schedule and not from when the drawing ended. A time already past doesn't sleep at all.
        std::this_thread::sleep_until(nextStep - stepTime +
                                      toDuration(director().getFrameInterval()));
    }
    return true;
}

void Host::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return director().end();
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    return setInBackground(true);
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    return setInBackground(false);
            }
            return;
        case SDL_KEYUP:
            // Acts on the release because a key held down repeats its press, which would go back
            // several times.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                director().getInput().addBackKey();
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return pointWithMouse(event.button.state ? TouchPhase::Began : TouchPhase::Ended,
                                  event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            // Motion without the left button is mere hovering; a finger has no such phase.
            if (!(event.motion.state & SDL_BUTTON_LMASK)) return;
            return pointWithMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A touch pad reports fingers too, but speaks through the mouse.
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;
            return touch(event.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved,
                         static_cast<int>(event.tfinger.fingerId),
                         {event.tfinger.x, event.tfinger.y});
    }
}

void Host::pointWithMouse(TouchPhase phase, int x, int y) {
    const Size size = window_.getSize();
    // Aims at the middle of the unit: in a window 100 wide, x = 0 becomes 0.005 and x = 99 becomes
    // 0.995, never quite an edge.
    touch(phase, kMouseFinger, {(x + 0.5f) / size.width, (y + 0.5f) / size.height});
}

void Host::touch(TouchPhase phase, int finger, Vec2 windowFractions) {
    const Vec2 place = window_.toFrame(windowFractions);
    // Clamping changes only places outside the frame, so `place != onScreen` below means that the
    // pointer is on a bar. At 1.2 across, a new touch is dropped, while a drag goes on at 1.
    const Vec2 onScreen{std::clamp(place.x, 0.0f, 1.0f), std::clamp(place.y, 0.0f, 1.0f)};
    // The bars take no touch, and a drag that runs onto them keeps to the frame's edge.
    if (inBackground_ || (phase == TouchPhase::Began && place != onScreen)) return;
    director().getInput().addTouch(phase, finger, director().getVisibleSize().at(onScreen));
}

void Host::setInBackground(bool inBackground) {
    // Only a real change reaches the application: maximizing a window that was never minimized
    // arrives here as false over false and is ignored.
    if (std::exchange(inBackground_, inBackground) == inBackground) return;
    if (inBackground) {
        application_.onBackground();
    } else {
        application_.onForeground();
    }
}
