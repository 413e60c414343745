/*
 * Routes time and seeds through one replaceable environment and owns the generator for random
 * draws. The clock and seed source are looked up at each call, so a replacement counts at once.
 * The generator keeps its own state, so a replacement must reseed it.
 */
#include "engine/core/Environment.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace engine {
namespace {

Environment& current() {
    static auto& environment = *new Environment(systemEnvironment());
    return environment;
}

std::mt19937& generator() {
    static std::mt19937 instance(randomSeed());
    return instance;
}

}  // namespace

Environment systemEnvironment() {
    using namespace std::chrono;
    return {[] { return duration_cast<microseconds>(system_clock::now().time_since_epoch()); },
            [] { return std::random_device("/dev/urandom")(); }};
}

void setEnvironment(Environment environment) {
    // Goes first, so that the seeds drawn below come from the new environment.
    current() = std::move(environment);
    std::mt19937& own = generator();
    own.seed(randomSeed());
    srand48(randomSeed());
}

TimeOfDay timeOfDay() {
    constexpr std::int64_t kPerSecond = 1'000'000;
    const std::int64_t now = current().clock().count();
    // For example, 1,700,000 becomes 1 second and 700,000 microseconds.
    return {now / kPerSecond, static_cast<std::int32_t>(now % kPerSecond)};
}

std::uint32_t randomSeed() {
    return current().seeds();
}

float randomBetween(float low, float high) {
    return std::lerp(low, high, std::generate_canonical<float, 24>(generator()));
}

}  // namespace engine
