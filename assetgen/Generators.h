#pragma once

#include <filesystem>
#include <vector>

#include "assetgen/build/Job.h"

namespace assetgen {

/// Adds the jobs of everything that is drawn or synthesised by code.
void addGeneratorJobs(std::vector<Job>& jobs, const std::filesystem::path& assets);

}  // namespace assetgen
