/*
 * Reads the options, prepares the engine's environment and file paths, and then lets a `Host` run
 * the game. Failures travel up as `std::runtime_error` to `main`, which prints them as one line
 * and turns them into the exit status.
 */
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "desktop/Arguments.h"
#include "desktop/Host.h"
#include "desktop/Package.h"
#include "engine/core/Environment.h"
#include "engine/files/FileSystem.h"

namespace {

constexpr const char* kUsage =
    R"(Hair Salon: wash, cut, dye and decorate her hair, then do her make-up.

usage: salon [--frame WxH] [--fullscreen] [--assets DIR] [--help]

  --frame WxH    the shape and size of the game's screen (default 640x960)
  --fullscreen   fill the display
  --assets DIR   the asset package (default: package/ beside this program)

Play with the mouse or a touch screen. Escape is the back key.
)";

/// Where there is none, nothing is saved and the game plays on.
std::string userDataFolder() {
    const std::unique_ptr<char, void (*)(void*)> path(SDL_GetPrefPath("", "hair-salon"), SDL_free);
    return path ? path.get() : "/dev/null";
}

int play(Arguments arguments) {
    engine::Size frame{640, 960};
    Window::Mode mode = Window::Mode::Windowed;
    std::string package = defaultPackageFolder();
    // Options are taken in order, so a repeated one overrides the earlier, and `--help` leaves at
    // once, before any package is needed.
    while (!arguments.empty()) {
        const std::string option = arguments.word();
        if (option == "--frame") {
            frame = arguments.frame();
        } else if (option == "--fullscreen") {
            mode = Window::Mode::Fullscreen;
        } else if (option == "--assets") {
            package = arguments.word();
        } else if (option == "--help") {
            std::fputs(kUsage, stdout);
            return EXIT_SUCCESS;
        } else {
            throw std::runtime_error("unknown option " + option + " (try --help)");
        }
    }

    // Checked before the window is opened, so that a missing package shows up as a message and not
    // as an empty game.
    requirePackage(package);
    engine::setEnvironment(engine::systemEnvironment());
    engine::files().setPackageRoot(package);
    engine::files().setWritablePath(userDataFolder());
    // The paths above must be set by now, because `run` launches the application. The `Host` is a
    // temporary: it shuts everything down at the end of this statement, before `play` returns.
    return Host(engine::createApplication(), frame, mode).run() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The braces build the `Arguments` from both values, leaving out the program's name.
        return play({argc, argv});
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "salon: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
