#pragma once

#include <functional>

namespace engine {

/// Maps the share of the time that has passed to the share of the way; 0 to 0 and 1 to 1.
using Easing = std::function<float(float)>;

namespace ease {

/// Slow at both ends; the higher the rate, the more sudden the middle.
Easing inOut(float rate);
float sineIn(float time);
float sineOut(float time);
float sineInOut(float time);
/// Draws back before it sets off.
float backIn(float time);
/// Overshoots before it settles.
float backOut(float time);
float backInOut(float time);
/// Swings round the target like a spring.
float elasticOut(float time);

}  // namespace ease
}  // namespace engine
