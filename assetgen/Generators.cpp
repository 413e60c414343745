/*
 * Gathers the jobs of each generator and marks them with a digest of its code, so that a change to
 * that code changes their fingerprints.
 */
#include "assetgen/Generators.h"

#include "assetgen/build/Digest.h"
#include "assetgen/hair/HairJobs.h"
#include "assetgen/sound/SoundJobs.h"

namespace assetgen {
namespace {

struct Generator {
    /// The folder of assetgen/ that holds its code.
    std::string folder;
    std::function<void(std::vector<Job>&)> addJobs;
};

std::vector<Generator> generators(const std::filesystem::path& assets) {
    return {{"hair", hair::addJobs},
            {"sound", [assets](std::vector<Job>& jobs) { sound::addJobs(jobs, assets); }}};
}

}  // namespace

void addGeneratorJobs(std::vector<Job>& jobs, const std::filesystem::path& assets) {
    for (const Generator& generator : generators(assets)) {
        const std::size_t first = jobs.size();
        generator.addJobs(jobs);
        // With 3 jobs already listed and 2 added, only indexes 3 and 4 are touched.
        for (std::size_t i = first; i < jobs.size(); ++i) {
            jobs[i].fingerprint += sourceDigest(generator.folder);
            if (jobs[i].source.empty()) jobs[i].source = "assetgen/" + generator.folder;
        }
    }
}

}  // namespace assetgen
