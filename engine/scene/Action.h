#pragma once

#include <memory>
#include <optional>

namespace engine {

class Node;

/// The run that an action is part of.
struct Playback {
    Node& target;
    /// Turns true when a callback stops the run; nothing more of it may happen then.
    const bool& stopped;
};

/// Something that happens to a node over time. "engine/actions/Actions.h" makes the usual ones.
class Action {
public:
    virtual ~Action() = default;

    /// Begins, or begins again, from the state that the target is in now.
    virtual void start(Node& target) = 0;
    /// Once the action is over, answers how many of the seconds it did not need.
    virtual std::optional<float> advance(const Playback& playback, float seconds) = 0;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace engine
