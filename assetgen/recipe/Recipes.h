#pragma once

#include <filesystem>
#include <vector>

#include "assetgen/build/Job.h"

namespace assetgen {

/// The jobs of every `*.recipe.json` under the folder. Throws, naming the file, on a faulty source.
std::vector<Job> recipeJobs(const std::filesystem::path& assets);

}  // namespace assetgen
