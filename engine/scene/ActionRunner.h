#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Action.h"

namespace engine {

/// Advances the actions of all nodes, in the order they were started. Use it through `Node::run`.
class ActionRunner {
public:
    void add(Node& target, ActionPtr action, int tag);
    /// No tag means every action of the target.
    void stop(const Node& target, std::optional<int> tag);
    bool has(const Node& target, std::optional<int> tag) const;

    void advance(float seconds);
    void clear();

private:
    struct Run {
        Weak<Node> target;
        ActionPtr action;
        int tag;
        bool stopped = false;

        bool matches(const Node& node, std::optional<int> wanted) const {
            return !stopped && target == &node && wanted.value_or(tag) == tag;
        }
    };

    std::vector<std::shared_ptr<Run>> runs_;
};

ActionRunner& actionRunner();

}  // namespace engine
