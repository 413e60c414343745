#include "engine/scene/ActionRunner.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void ActionRunner::add(Node& target, ActionPtr action, int tag) {
    action->start(target);
    runs_.emplace_back(new Run{&target, std::move(action), tag});
}

void ActionRunner::stop(const Node& target, std::optional<int> tag) {
    for (const auto& run : runs_) {
        if (run->matches(target, tag)) run->stopped = true;
    }
}

bool ActionRunner::has(const Node& target, std::optional<int> tag) const {
    return std::ranges::any_of(runs_, [&](const auto& run) { return run->matches(target, tag); });
}

void ActionRunner::advance(float seconds) {
    // The copy keeps every action whole until the list is in order again: a callback, or the
    // destruction of what one has captured, may come back here.
    const auto current = runs_;
    for (const auto& run : current) {
        const Ref<Node> target = run->target.get();
        if (run->stopped || !target || !target->isRunning()) continue;
        if (run->action->advance({*target, run->stopped}, seconds)) run->stopped = true;
    }
    std::erase_if(runs_, [](const auto& run) { return run->stopped || !run->target; });
}

void ActionRunner::clear() {
    for (const auto& run : std::exchange(runs_, {})) run->stopped = true;
}

ActionRunner& actionRunner() {
    static auto& instance = *new ActionRunner;
    return instance;
}

}  // namespace engine
