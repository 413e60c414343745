#pragma once

#include <filesystem>
#include <vector>

#include "assetgen/build/Job.h"

namespace assetgen::sound {

/// Adds a job for each sound listed under `assets`/sound/. Throws, naming the file, on a faulty
/// list.
void addJobs(std::vector<Job>& jobs, const std::filesystem::path& assets);

}  // namespace assetgen::sound
