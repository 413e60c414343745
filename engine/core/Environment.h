#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// The time since 1970-01-01 00:00 UTC.
struct TimeOfDay {
    std::int64_t seconds = 0;
    std::int32_t microseconds = 0;

    std::int64_t milliseconds() const { return seconds * 1000 + microseconds / 1000; }
};

/// All that makes one run differ from the next. The game reads the clock and draws seeds only
/// through here, so that a replay can put its own in their place.
struct Environment {
    std::function<std::chrono::microseconds()> clock;
    std::function<std::uint32_t()> seeds;
};

/// Replaces the system's clock and random device, and reseeds `randomBetween` and `lrand48`.
void setEnvironment(Environment environment);
/// The real clock and random device, in force until `setEnvironment` is called.
Environment systemEnvironment();

TimeOfDay timeOfDay();
/// One value of the random device.
std::uint32_t randomSeed();
/// A uniform draw from the engine's own generator, which leaves the C library's alone.
float randomBetween(float low, float high);

}  // namespace engine
