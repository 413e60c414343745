#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "assetgen/build/Job.h"

namespace assetgen {

/// A folder of finished jobs by key, which several processes may use at once. It is only ever a
/// shortcut: whatever goes wrong with it counts as a miss.
class JobCache {
public:
    /// With an empty path, nothing is kept.
    explicit JobCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// Writes the job's outputs from the cache, if they are all there.
    bool fetch(const std::string& key, const Job& job, const JobFiles& files) const;
    void store(const std::string& key, const Job& job, const JobFiles& files) const;

private:
    std::filesystem::path folder_;
};

}  // namespace assetgen
