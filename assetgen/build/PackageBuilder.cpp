/*
 * Compares the key of each selected job with the manifest of earlier builds and redoes the jobs
 * that differ, phase by phase. Outputs are written to a staging folder, by the cache or by the
 * job, and then renamed into the package, where jobs of later phases read them. The manifest is
 * saved before the first job runs and again at the end, even after a failure, so that the next
 * build repeats only what wasn't finished.
 */
#include "assetgen/build/PackageBuilder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

#include "assetgen/build/Files.h"
#include "assetgen/build/JobCache.h"
#include "assetgen/build/JobGraph.h"
#include "assetgen/build/Tasks.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;
using Node = JobGraph::Node;

/// Stands in the manifest for an output that is being replaced, in case the build is interrupted.
constexpr const char* kUnfinished = "-";
constexpr int kProgressLinesInALog = 10;

// Appending an empty part first makes "out/pkg" and "out/pkg/" alike: both give "out/pkg.staging",
// not a name inside the folder.
fs::path beside(const fs::path& folder, const std::string& suffix) {
    return (folder / "").parent_path().string() + suffix;
}

class PackageBuilder {
public:
    PackageBuilder(const std::vector<Job>& jobs, const BuildOptions& options)
        : options_(options),
          graph_(jobs),
          cache_(options.cache),
          files_{.staging = beside(options.package, ".staging"), .package = options.package},
          manifestPath_(beside(options.package, ".manifest")) {}

    BuildSummary build() {
        loadManifest();
        removeStaleOutputs();
        const std::map<int, std::vector<const Node*>> phases = planOutdatedJobs();
        // Must follow the planning, which marks the outdated outputs, and come before any job
        // replaces a file.
        saveManifest();
        try {
            // The map goes through the phases in ascending order, and each call returns only when
            // its phase is over, so needs are in place before they are read. After a failure the
            // phase still runs to its end, but no later one starts.
            for (const auto& phase : phases) {
                runInParallel(phase.second.size(), [&](std::size_t i) {
                    const Node& node = *phase.second[i];
                    blaming(node.job->source, [&] { produce(node); });
                });
            }
        } catch (...) {
            finish();
            throw;
        }
        finish();
        return summary_;
    }

private:
    void loadManifest() {
        std::ifstream file(manifestPath_);
        // The key ends at the first blank and the name takes the rest of the line, so a name may
        // hold spaces between words. A missing file leaves the manifest empty.
        for (std::string key, output; file >> key >> std::ws && std::getline(file, output);) {
            manifest_[output] = key;
        }
    }

    void saveManifest() const {
        std::string text;
        for (const auto& [output, key] : manifest_) {
            text += key + ' ' + output + '\n';
        }
        writeFile(manifestPath_, text);
    }

    void removeStaleOutputs() {
        // Asks the whole graph, not the selection, so a build limited by `only` keeps the other
        // outputs.
        std::erase_if(manifest_, [&](const auto& entry) {
            if (graph_.makes(entry.first)) return false;
            // Going upwards takes away the folders that are left empty, and stops at the first that
            // isn't.
            std::error_code notEmpty;
            fs::path name = entry.first;
            // For "a/b/c.png" this tries the file, then a/b, then a; the empty name after that
            // ends the loop before the package folder itself.
            while (!name.empty() && fs::remove(options_.package / name, notEmpty)) {
                name = name.parent_path();
            }
            ++summary_.removed;
            return true;
        });
    }

    std::map<int, std::vector<const Node*>> planOutdatedJobs() {
        std::map<int, std::vector<const Node*>> phases;
        for (const Node* node : graph_.select(options_.only)) {
            const auto isCurrent = [&](const std::string& output) {
                return manifest_[output] == node->key && fs::exists(options_.package / output);
            };
            // One missing or differing output makes the whole job outdated, as a run writes them
            // all.
            if (std::ranges::all_of(node->job->outputs, isCurrent)) {
                ++summary_.current;
                continue;
            }
            record(*node->job, kUnfinished);
            phases[node->phase].push_back(node);
            ++outdated_;
        }
        return phases;
    }

    void produce(const Node& node) {
        const Job& job = *node.job;
        for (const std::string& output : job.outputs) {
            fs::create_directories(files_.output(output).parent_path());
            fs::create_directories((options_.package / output).parent_path());
        }
        const bool fetched = cache_.fetch(node.key, job, files_);
        if (!fetched) {
            job.run(files_);
            cache_.store(node.key, job, files_);
        }
        for (const std::string& output : job.outputs) {
            // A throw here skips record, so the manifest keeps the unfinished mark for all of the
            // job's outputs, even those already moved.
            if (!fs::exists(files_.output(output)))
                throw std::runtime_error("didn't write " + output);
            fs::rename(files_.output(output), options_.package / output);
        }

        // Jobs of one phase share the manifest, the summary and the progress line; the slow work
        // above stays outside the lock.
        const std::lock_guard lock(mutex_);
        record(job, node.key);
        ++(fetched ? summary_.fetched : summary_.built);
        showProgress();
    }

    void record(const Job& job, const std::string& key) {
        for (const std::string& output : job.outputs) {
            manifest_[output] = key;
        }
    }

    /// One line that rewrites itself on a terminal; a few lines in a log.
    void showProgress() const {
        if (!options_.progress) return;
        const int done = summary_.built + summary_.fetched;
        const bool onTerminal = isatty(STDOUT_FILENO);
        // For 95 jobs the step is 95 / 10 + 1 = 10, so a log gets lines at 10, 20 and so on to 90.
        // The added 1 keeps the step from being zero when there are fewer than ten jobs.
        if (!onTerminal && done % (outdated_ / kProgressLinesInALog + 1) != 0) return;
        *options_.progress << "assetgen: " << done << '/' << outdated_ << (onTerminal ? '\r' : '\n')
                           << std::flush;
    }

    void finish() const {
        saveManifest();
        fs::remove_all(files_.staging);
    }

    const BuildOptions& options_;
    const JobGraph graph_;
    const JobCache cache_;
    const JobFiles files_;
    const fs::path manifestPath_;
    int outdated_ = 0;

    std::mutex mutex_;
    /// For each output, the key of the job that wrote it.
    std::map<std::string, std::string> manifest_;
    BuildSummary summary_;
};

}  // namespace

BuildSummary buildPackage(const std::vector<Job>& jobs, const BuildOptions& options) {
    return PackageBuilder(jobs, options).build();
}

}  // namespace assetgen
