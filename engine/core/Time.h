#pragma once

namespace engine {

inline constexpr int kStepsPerSecond = 60;
/// The world advances by this much at a time, whatever the display's rate.
inline constexpr float kStepSeconds = 1.0f / kStepsPerSecond;

/// Whether a duration is over. Rounding must not make 0.3 s take 19 steps instead of 18.
constexpr bool hasElapsed(double elapsed, double duration) {
    return elapsed + 1e-4 >= duration;
}

}  // namespace engine
