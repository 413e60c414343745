#pragma once

namespace engine {

/// The bits per pixel that the drawing surface should have.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 0;
    int stencil = 8;
};

/// The game, as the host that owns the window sees it.
class Application {
public:
    virtual ~Application() = default;

    /// Asked before the surface is made.
    virtual SurfaceAttributes getSurfaceAttributes() const = 0;
    /// The surface is ready: set the game up and run its first scene. False ends the program.
    virtual bool onLaunch() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

/// The one application of the process, made on first use and never deleted. The game defines this.
Application& createApplication();

}  // namespace engine
