#pragma once

#include <string>

/// What a shell command gave.
struct ShellOutcome {
    int status;
    /// Standard output and standard error together.
    std::string output;
};

/// Runs a shell command in the folder, with the built programs on the path and no display.
ShellOutcome runProgramsIn(const std::string& folder, const std::string& command);
