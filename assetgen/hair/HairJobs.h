#pragma once

#include <vector>

#include "assetgen/build/Job.h"

namespace assetgen::hair {

/// Adds the jobs that draw every picture of hair; docs/hair.md lists them.
void addJobs(std::vector<Job>& jobs);

}  // namespace assetgen::hair
