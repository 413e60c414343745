#pragma once

#include <functional>
#include <vector>

#include "engine/actions/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/SpriteFrame.h"

/// The actions, made to be nested and handed to `Node::run`:
///
///     node->run(sequence(eased(ease::backOut, moveTo(0.5f, home)), call([] { ... })));
namespace engine {

// Changes over time; the duration comes first. Moves and jumps "by" add to whatever else moves the
// node meanwhile; the others set the state outright.

TweenPtr tween(float seconds, Tween::Plan plan);
TweenPtr eased(Easing easing, TweenPtr tween);
TweenPtr delay(float seconds);
TweenPtr moveTo(float seconds, Vec2 position);
TweenPtr moveBy(float seconds, Vec2 offset);
/// Parabolic hops on the way; a negative height dips.
TweenPtr jumpTo(float seconds, Vec2 position, float height, int jumps);
TweenPtr jumpBy(float seconds, Vec2 offset, float height, int jumps);
/// Along a cubic Bézier curve from where the node stands.
TweenPtr curveTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 end);
/// The shorter way round.
TweenPtr rotateTo(float seconds, float degrees);
TweenPtr rotateBy(float seconds, float degrees);
TweenPtr scaleTo(float seconds, float scale);
TweenPtr scaleTo(float seconds, float x, float y);
/// Fades start from the opacity that the node has.
TweenPtr fadeTo(float seconds, std::uint8_t opacity);
TweenPtr fadeIn(float seconds);
TweenPtr fadeOut(float seconds);
TweenPtr tintTo(float seconds, Rgb color);

/// A run of pictures for a sprite.
struct Flipbook {
    std::vector<SpriteFrame> frames;
    float secondsPerFrame = 0;
    int loops = 1;
    /// Whether the sprite gets its own picture back at the end.
    bool restoresFrame = false;
};
TweenPtr animate(Flipbook flipbook);

// Steps that take no time.

ActionPtr call(std::function<void()> callback);
ActionPtr setShown(bool visible);
ActionPtr removeSelf();

// Combinations.

ActionPtr sequenceOf(std::vector<ActionPtr> actions);
/// Over when the longest is.
ActionPtr togetherOf(std::vector<ActionPtr> actions);
ActionPtr repeat(int times, ActionPtr action);
ActionPtr repeatForever(ActionPtr action);
/// A delay, then a call.
ActionPtr after(float seconds, std::function<void()> callback);

template <class... Actions>
std::vector<ActionPtr> actionList(Actions... actions) {
    std::vector<ActionPtr> list;
    (list.push_back(std::move(actions)), ...);
    return list;
}

template <class... Actions>
ActionPtr sequence(Actions... actions) {
    return sequenceOf(actionList(std::move(actions)...));
}

template <class... Actions>
ActionPtr together(Actions... actions) {
    return togetherOf(actionList(std::move(actions)...));
}

}  // namespace engine
