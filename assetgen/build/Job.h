#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// Tells a running job where to write its outputs and where to read what it needs.
struct JobFiles {
    std::filesystem::path staging;
    std::filesystem::path package;

    /// Where to write one of the job's outputs. Its folder exists.
    std::filesystem::path output(const std::string& name) const { return staging / name; }
    /// Where to read one of the job's needs.
    std::filesystem::path input(const std::string& name) const { return package / name; }
};

/// A unit of work that writes one or more files of the package.
struct Job {
    /// Names in the package.
    std::vector<std::string> outputs;
    /// Any text that changes whenever the outputs would.
    std::string fingerprint;
    /// Writes every output, or throws. Runs on any thread, beside other jobs.
    std::function<void(const JobFiles&)> run;
    /// Outputs of other jobs that this one reads.
    std::vector<std::string> needs;
    /// What to blame in an error message.
    std::string source;
};

}  // namespace assetgen
