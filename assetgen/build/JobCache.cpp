/*
 * Keeps a finished job as a folder named by its key, with each output stored under its index in
 * job.outputs, so fetch and store must see the outputs in the same order.
 */
#include "assetgen/build/JobCache.h"

#include <unistd.h>

namespace assetgen {

namespace fs = std::filesystem;

bool JobCache::fetch(const std::string& key, const Job& job, const JobFiles& files) const {
    if (folder_.empty()) return false;
    std::error_code error;
    for (std::size_t i = 0; i < job.outputs.size() && !error; ++i) {
        fs::copy_file(folder_ / key / std::to_string(i), files.output(job.outputs[i]),
                      fs::copy_options::overwrite_existing, error);
    }
    // On false, the outputs before the failed copy may already be written, so the caller must
    // still produce them all.
    return !error;
}

void JobCache::store(const std::string& key, const Job& job, const JobFiles& files) const {
    if (folder_.empty()) return;
    // An entry appears whole, by a rename. Of two processes that race, the loser drops its draft.
    const fs::path draft = folder_ / (key + "." + std::to_string(getpid()));
    std::error_code error;
    fs::create_directories(draft, error);
    for (std::size_t i = 0; i < job.outputs.size() && !error; ++i) {
        fs::copy_file(files.output(job.outputs[i]), draft / std::to_string(i), error);
    }
    if (!error) fs::rename(draft, folder_ / key, error);
    // Clears what a failed copy or a lost race left behind.
    fs::remove_all(draft, error);
}

}  // namespace assetgen
