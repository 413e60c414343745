/*
 * Links each job to the makers of its needs and gives it a key and a phase. The constructor enters
 * every output in makers_ before it resolves any node, since a job may need one that comes later
 * in the list. From then on nodes_ doesn't grow, so the references in resolve and the pointers
 * from select stay valid.
 */
#include "assetgen/build/JobGraph.h"

#include <algorithm>
#include <stdexcept>

#include "assetgen/build/Digest.h"

namespace assetgen {
namespace {

// Keeps outputs inside the package and spelt one way: "../a", "/a", "a//b" and "a/" all fail.
bool isPlainRelativeName(const std::string& name) {
    const std::filesystem::path path(name);
    return path.is_relative() && path.has_filename() && !name.starts_with('.') &&
           path.lexically_normal().string() == name;
}

}  // namespace

JobGraph::JobGraph(const std::vector<Job>& jobs) {
    for (const Job& job : jobs) {
        for (const std::string& output : job.outputs) {
            if (!isPlainRelativeName(output)) {
                throw std::runtime_error(job.source + ": \"" + output +
                                         "\" is no name in the package");
            }
            const auto [maker, isNew] = makers_.emplace(output, nodes_.size());
            if (!isNew) {
                throw std::runtime_error(output + " is made twice: by " +
                                         jobs[maker->second].source + " and by " + job.source);
            }
        }
        nodes_.push_back({.job = &job});
    }
    for (Node& node : nodes_) {
        resolve(node, 0);
    }
}

void JobGraph::resolve(Node& node, std::size_t depth) {
    if (!node.key.empty()) return;
    const Job& job = *node.job;
    // A chain without a loop visits no node twice, so with 3 nodes its depth is at most 2; a depth
    // beyond the node count proves a cycle.
    if (depth > nodes_.size()) throw std::runtime_error(job.source + " needs its own output");

    std::string identity = job.fingerprint;
    for (const std::string& output : job.outputs) {
        identity += '\n' + output;
    }
    for (const std::string& need : job.needs) {
        if (!makes(need)) throw std::runtime_error(job.source + ": nothing makes " + need);
        Node& maker = nodes_[makers_.at(need)];
        resolve(maker, depth + 1);
        // The maker's key covers its own needs, so a change anywhere upstream changes this key
        // too.
        identity += '\n' + maker.key;
        node.phase = std::max(node.phase, maker.phase + 1);
    }
    node.key = digest(identity);
}

std::vector<const JobGraph::Node*> JobGraph::select(const std::string& substring) const {
    std::vector<const Node*> selected;
    std::vector<bool> isSelected(nodes_.size());
    const auto add = [&](std::size_t index) {
        if (!isSelected[index]) selected.push_back(&nodes_[index]);
        isSelected[index] = true;
    };
    for (const auto& [output, maker] : makers_) {
        if (output.find(substring) != std::string::npos) add(maker);
    }
    // The list grows while it is walked, which reaches the needs of needs.
    for (std::size_t i = 0; i < selected.size(); ++i) {
        for (const std::string& need : selected[i]->job->needs) {
            add(makers_.at(need));
        }
    }
    return selected;
}

}  // namespace assetgen
