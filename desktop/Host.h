#pragma once

#include "desktop/Window.h"
#include "engine/events/Touch.h"

union SDL_Event;

/// Runs the game in a window: it turns mouse, touch, keys and window events into the engine's, and
/// keeps the world's fixed steps in time with the real clock.
class Host {
public:
    Host(engine::Application& application, engine::Size frame, Window::Mode mode);
    ~Host();

    /// Returns when the window is closed or the game ends itself; false if it couldn't start.
    bool run();
    void handle(const SDL_Event& event);

private:
    void touch(engine::TouchPhase phase, int finger, engine::Vec2 windowFractions);
    void pointWithMouse(engine::TouchPhase phase, int x, int y);
    void setInBackground(bool inBackground);

    engine::Application& application_;
    Window window_;
    bool inBackground_ = false;
};
