#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Timers, each known by its owner and a key. A timer waits while its owner isn't ticking (a node
/// that is not running) and goes with its owner. Timers due in one step run in the order they were
/// set, and any of them may set or cancel timers, its own included.
class Scheduler {
public:
    /// Gets the seconds since it was set or last ran.
    using Callback = std::function<void(float)>;

    /// Runs the callback every `interval` seconds (0: every step). When the owner already has a
    /// timer under the key, only its interval changes.
    void schedule(const Object* owner, const std::string& key, float interval, Callback callback);
    /// Runs the callback once after `delay` seconds, in place of any timer under the key.
    void scheduleOnce(const Object* owner, const std::string& key, float delay, Callback callback);
    void unschedule(const Object* owner, const std::string& key);
    void unscheduleAll(const Object* owner);
    bool isScheduled(const Object* owner, const std::string& key) const;

    void advance(float seconds);
    void clear();

private:
    struct Timer {
        Weak<const Object> owner;
        std::string key;
        float interval;
        bool repeats;
        Callback callback;
        double elapsed = 0;
        bool cancelled = false;
    };

    Timer* find(const Object* owner, const std::string& key) const;
    static void advance(Timer& timer, float seconds);

    std::vector<std::shared_ptr<Timer>> timers_;
};

/// The director's scheduler.
Scheduler& scheduler();

}  // namespace engine
