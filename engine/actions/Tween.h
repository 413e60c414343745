#pragma once

#include <functional>

#include "engine/math/Easing.h"
#include "engine/scene/Action.h"

namespace engine {

/// An action that takes a fixed time and sets the target's state from how far it has come.
class Tween : public Action {
public:
    /// Gets the share of the way, which ends on exactly 1.
    using Step = std::function<void(float)>;
    /// Reads where the target starts from and answers how to go on from there.
    using Plan = std::function<Step(Node&)>;

    Tween(float seconds, Plan plan) : duration_(seconds), plan_(std::move(plan)) {}

    void setEasing(Easing easing) { easing_ = std::move(easing); }
    void start(Node& target) override;
    std::optional<float> advance(const Playback& playback, float seconds) override;

private:
    float duration_;
    Plan plan_;
    Easing easing_;
    Step step_;
    double elapsed_ = 0;
};

using TweenPtr = std::unique_ptr<Tween>;

}  // namespace engine
