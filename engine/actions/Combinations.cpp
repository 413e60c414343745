/*
 * Builds actions out of other actions, and instant steps out of plain functions. `start` readies
 * an action, and `advance` hands it time: it answers nothing while it is unfinished, or else the
 * seconds it didn't need. Combinations pass that remainder on, so a chain loses no time at its
 * joints. After a child has run they look at `playback.stopped`, since its effect may have stopped
 * the whole playback.
 */
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> effect) : effect_(std::move(effect)) {}

    // The effect waits for `advance`, so merely starting a combination that begins with an instant
    // step changes nothing.
    void start(Node& /*target*/) override {}
    std::optional<float> advance(const Playback& playback, float seconds) override {
        effect_(playback.target);
        // Hands back all the time, so whatever follows runs within the same step.
        return seconds;
    }

private:
    std::function<void(Node&)> effect_;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}

    void start(Node& target) override { begin(0, target); }

    std::optional<float> advance(const Playback& playback, float seconds) override {
        // One call can pass through several steps: given 0.1 s, a delay with 0.04 s to go leaves
        // 0.06 s for the next one. An empty sequence returns all its time.
        while (current_ < steps_.size()) {
            const auto left = steps_[current_]->advance(playback, seconds);
            if (!left || playback.stopped) return std::nullopt;
            seconds = *left;
            begin(current_ + 1, playback.target);
        }
        return seconds;
    }

private:
    void begin(std::size_t index, Node& target) {
        current_ = index;
        // Each step is started only when its turn comes, so a tween reads the state that the steps
        // before it left behind. Past the end there is nothing to start.
        if (index < steps_.size()) steps_[index]->start(target);
    }

    std::vector<ActionPtr> steps_;
    std::size_t current_ = 0;
};

class Together : public Action {
public:
    explicit Together(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {}

    void start(Node& target) override {
        unfinished_.clear();
        for (const auto& part : parts_) {
            part->start(target);
            // These pointers don't own; `parts_` keeps the actions alive and in place, so that
            // they can be started again.
            unfinished_.push_back(part.get());
        }
    }

    std::optional<float> advance(const Playback& playback, float seconds) override {
        // Becomes the smallest remainder of the parts that end in this call. If the last two leave
        // 0.06 and 0.02 s, the longer one decides and 0.02 s is passed on.
        float unused = seconds;
        for (Action*& part : unfinished_) {
            if (playback.stopped) break;
            if (const auto left = part->advance(playback, seconds)) {
                unused = std::min(unused, *left);
                // Only marked here, because erasing would upset the loop; the marks are swept out
                // after it.
                part = nullptr;
            }
        }
        std::erase(unfinished_, nullptr);
        return unfinished_.empty() ? std::optional(unused) : std::nullopt;
    }

private:
    std::vector<ActionPtr> parts_;
    std::vector<Action*> unfinished_;
};

class Repeat : public Action {
public:
    /// No count means for ever.
    Repeat(std::optional<int> times, ActionPtr action)
        : times_(times), action_(std::move(action)) {}

    void start(Node& target) override {
        done_ = 0;
        action_->start(target);
    }

    std::optional<float> advance(const Playback& playback, float seconds) override {
        // Three rounds of a 0.1 s delay given 0.25 s: the first leaves 0.15, the second 0.05, and
        // the third uses that up and stays unfinished. With a count of 0 the action is never
        // advanced. An endless `call` runs twice per step, as only the second round shows that no
        // time is being used.
        for (bool first = true; !times_ || done_ < *times_; first = false) {
            const auto left = action_->advance(playback, seconds);
            if (!left || playback.stopped) return std::nullopt;
            // The last round returns before the restart below, so the action isn't started once
            // too often.
            if (times_ && ++done_ == *times_) return left;
            action_->start(playback.target);
            // An endless round that takes no time would never let the step end.
            if (!times_ && !first && *left >= seconds) return std::nullopt;
            seconds = *left;
        }
        return seconds;
    }

private:
    std::optional<int> times_;
    ActionPtr action_;
    int done_ = 0;
};

}  // namespace

ActionPtr call(std::function<void()> callback) {
    return std::make_unique<Instant>([callback = std::move(callback)](Node&) {
        // An empty function is allowed and does nothing.
        if (callback) callback();
    });
}

ActionPtr setShown(bool visible) {
    return std::make_unique<Instant>([visible](Node& node) { node.setVisible(visible); });
}

ActionPtr removeSelf() {
    return std::make_unique<Instant>([](Node& node) { node.removeFromParent(); });
}

ActionPtr sequenceOf(std::vector<ActionPtr> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}

ActionPtr togetherOf(std::vector<ActionPtr> actions) {
    return std::make_unique<Together>(std::move(actions));
}

ActionPtr repeat(int times, ActionPtr action) {
    return std::make_unique<Repeat>(times, std::move(action));
}

ActionPtr repeatForever(ActionPtr action) {
    return std::make_unique<Repeat>(std::nullopt, std::move(action));
}

ActionPtr after(float seconds, std::function<void()> callback) {
    return sequence(delay(seconds), call(std::move(callback)));
}

}  // namespace engine
