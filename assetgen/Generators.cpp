#include "assetgen/Generators.h"

#include "assetgen/build/Digest.h"
#include "assetgen/hair/HairJobs.h"

namespace assetgen {
namespace {

struct Generator {
    /// The folder of assetgen/ that holds its code.
    std::string folder;
    void (*addJobs)(std::vector<Job>&);
};

const std::vector<Generator> kGenerators = {{"hair", hair::addJobs}};

}  // namespace

void addGeneratorJobs(std::vector<Job>& jobs) {
    for (const Generator& generator : kGenerators) {
        const std::size_t first = jobs.size();
        generator.addJobs(jobs);
        for (std::size_t i = first; i < jobs.size(); ++i) {
            jobs[i].fingerprint += sourceDigest(generator.folder);
            if (jobs[i].source.empty()) jobs[i].source = "assetgen/" + generator.folder;
        }
    }
}

}  // namespace assetgen
