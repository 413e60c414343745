#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "assetgen/build/Job.h"

namespace assetgen {

/// How jobs depend on each other. Throws if two make one output or if a need can't be met.
class JobGraph {
public:
    struct Node {
        const Job* job = nullptr;
        /// A digest of the job and of all that it needs.
        std::string key;
        /// A job needs only jobs of earlier phases.
        int phase = 0;
    };

    /// The jobs must outlive the graph.
    explicit JobGraph(const std::vector<Job>& jobs);

    bool makes(const std::string& output) const { return makers_.contains(output); }

    /// The jobs with an output whose name holds the substring, and those that they need.
    std::vector<const Node*> select(const std::string& substring) const;

private:
    void resolve(Node& node, std::size_t depth);

    std::vector<Node> nodes_;
    std::map<std::string, std::size_t> makers_;
};

}  // namespace assetgen
