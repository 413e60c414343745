/*
 * Keeps timers in a list in the order they were set, and runs those that are due when `advance` is
 * called. Cancelling only marks a timer, which `find` then passes over; the list is swept at the
 * end of `advance`. Timers are shared with the copy that `advance` walks, so a mark made by a
 * callback is seen there at once.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Time.h"

namespace engine {

void Scheduler::schedule(const Object* owner, const std::string& key, float interval,
                         Callback callback) {
    if (Timer* timer = find(owner, key)) {
        timer->interval = interval;
        return;
    }
    timers_.emplace_back(new Timer{owner, key, interval, true, std::move(callback)});
}

void Scheduler::scheduleOnce(const Object* owner, const std::string& key, float delay,
                             Callback callback) {
    // The new timer goes to the end of the list, even if it replaces an earlier one.
    unschedule(owner, key);
    timers_.emplace_back(new Timer{owner, key, delay, false, std::move(callback)});
}

void Scheduler::unschedule(const Object* owner, const std::string& key) {
    if (Timer* timer = find(owner, key)) timer->cancelled = true;
}

void Scheduler::unscheduleAll(const Object* owner) {
    for (const auto& timer : timers_) {
        if (timer->owner == owner) timer->cancelled = true;
    }
}

bool Scheduler::isScheduled(const Object* owner, const std::string& key) const {
    return find(owner, key) != nullptr;
}

Scheduler::Timer* Scheduler::find(const Object* owner, const std::string& key) const {
    for (const auto& timer : timers_) {
        if (!timer->cancelled && timer->owner == owner && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::advance(float seconds) {
    // The copy keeps every timer whole until the list is in order again: a callback, or the
    // destruction of what one has captured, may come back here.
    const auto due = timers_;
    // A timer set by a callback isn't in the copy and first advances in the next step.
    for (const auto& timer : due) advance(*timer, seconds);
    std::erase_if(timers_, [](const auto& timer) { return timer->cancelled || !timer->owner; });
}

void Scheduler::advance(Timer& timer, float seconds) {
    const Object* owner = timer.owner;
    if (timer.cancelled || !owner || !owner->isTicking()) return;
    timer.elapsed += seconds;
    if (!hasElapsed(timer.elapsed, timer.interval)) return;
    // Marked before the callback, which can thus set a new timer under the same key.
    timer.cancelled = !timer.repeats;
    // An uncounted owner isn't held, as letting go of the only `Ref` would delete it.
    const Ref<const Object> held = owner->getReferenceCount() > 0 ? owner : nullptr;
    // The count restarts from zero and the excess isn't carried over: at 60 steps a second, an
    // interval of 0.04 runs after 3 steps and passes 0.05.
    timer.callback(static_cast<float>(std::exchange(timer.elapsed, 0)));
}

void Scheduler::clear() {
    for (const auto& timer : std::exchange(timers_, {})) timer->cancelled = true;
}

Scheduler& scheduler() {
    static auto& instance = *new Scheduler;
    return instance;
}

}  // namespace engine
