#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "assetgen/build/Job.h"

namespace assetgen {

/// Where to build, and how much.
struct BuildOptions {
    std::filesystem::path package;
    /// A folder of finished jobs shared with other builds; empty for none.
    std::filesystem::path cache;
    /// Only outputs whose names hold this are built, with what they need.
    std::string only;
    std::ostream* progress = nullptr;
};

/// What a build did, in jobs; `removed` counts files.
struct BuildSummary {
    int built = 0;
    int fetched = 0;
    int current = 0;
    int removed = 0;
};

/// Brings the package up to date with the jobs; throws if any fails. What was built from what is
/// remembered in a manifest beside the package's folder.
BuildSummary buildPackage(const std::vector<Job>& jobs, const BuildOptions& options);

}  // namespace assetgen
