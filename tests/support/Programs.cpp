/*
 * Runs a command line through the shell and collects its output and exit status.
 */
#include "tests/support/Programs.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "desktop/Package.h"

ShellOutcome runProgramsIn(const std::string& folder, const std::string& command) {
    const std::string programs = std::filesystem::path(defaultPackageFolder()).parent_path();
    // `cd` comes before `export` so that `$PWD` is already the folder. Neither path may contain a
    // single quote.
    const std::string line = "unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER; cd '" +
                             folder + "'; export XDG_DATA_HOME=$PWD PATH='" + programs +
                             "':$PATH; exec 2>&1; " + command;
    FILE* pipe = popen(line.c_str(), "r");
    std::string output;
    // `byte` is an int so that 0xff stays distinct from `EOF`.
    for (int byte; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}
