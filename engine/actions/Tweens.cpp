/*
 * Makes the timed actions. Each plan runs when its tween starts, reads the node's state at that
 * moment and returns a function that sets the state for a given share. Since nothing is read when
 * the action is built, a tween deep in a sequence sets out from wherever the earlier ones left the
 * node. An easing may pass shares below 0 or above 1 on the way.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

/// Follows a path given relative to the start, on top of whatever else moves the node.
TweenPtr displace(float seconds, std::function<Vec2(float)> path) {
    return tween(seconds, [path](Node& node) {
        return
            [&node, path, base = node.getPosition(), last = node.getPosition()](float t) mutable {
                // Whatever moved the node since the last call is added to the base. If this path
                // last set x to 40 and the node is now at 50, the base shifts by 10 and the path
                // goes on from there, so two such moves running together add up.
                base += node.getPosition() - last;
                last = base + path(t);
                node.setPosition(last);
            };
    });
}

Vec2 hop(float share, float height, int jumps) {
    const float phase = std::fmod(share * static_cast<float>(jumps), 1.0f);
    // The parabola is 0 at both ends of a hop and reaches `height` in the middle. With two jumps,
    // a share of 0.25 gives phase 0.5 and the full height; a share of 1 gives phase 0, so the node
    // lands. Zero jumps keep the phase at 0, which makes a plain move.
    return {0, 4 * height * phase * (1 - phase)};
}

std::uint8_t blend(std::uint8_t from, std::uint8_t to, float share) {
    return toByte(std::lerp(static_cast<float>(from), static_cast<float>(to), share));
}

}  // namespace

TweenPtr tween(float seconds, Tween::Plan plan) {
    return std::make_unique<Tween>(seconds, std::move(plan));
}

TweenPtr eased(Easing easing, TweenPtr tween) {
    // Replaces any easing set before, so in nested calls only the outermost counts.
    tween->setEasing(std::move(easing));
    return tween;
}

TweenPtr delay(float seconds) {
    // The step does nothing; the tween's own clock does the waiting.
    return tween(seconds, [](Node&) { return [](float) {}; });
}

TweenPtr moveTo(float seconds, Vec2 position) {
    return jumpTo(seconds, position, 0, 0);
}
TweenPtr moveBy(float seconds, Vec2 offset) {
    return jumpBy(seconds, offset, 0, 0);
}

TweenPtr jumpTo(float seconds, Vec2 position, float height, int jumps) {
    return tween(seconds, [=](Node& node) {
        return [=, &node, from = node.getPosition()](float t) {
            // Writes the whole position, so movement from elsewhere is overwritten at the next
            // step.
            node.setPosition(lerp(from, position, t) + hop(t, height, jumps));
        };
    });
}

TweenPtr jumpBy(float seconds, Vec2 offset, float height, int jumps) {
    return displace(seconds, [=](float t) { return offset * t + hop(t, height, jumps); });
}

TweenPtr curveTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 end) {
    return tween(seconds, [=](Node& node) {
        return [=, &node, from = node.getPosition()](float t) {
            // The curve is found by repeated interpolation, and both halves below share this
            // point. On one axis with 0, 30, 60 and 90, halfway gives 15, 45 and 75, then 30 and
            // 60, then 45. The controls and the end are positions, not offsets from the start.
            const Vec2 middle = lerp(firstControl, secondControl, t);
            node.setPosition(lerp(lerp(lerp(from, firstControl, t), middle, t),
                                  lerp(middle, lerp(secondControl, end, t), t), t));
        };
    });
}

TweenPtr rotateTo(float seconds, float degrees) {
    return tween(seconds, [degrees](Node& node) {
        // Picks the equivalent start angle within half a turn of the goal. From 350 to 10, the
        // remainder of 340 is -20, so the turn runs from -10 to 10 and not back through 180. The
        // node ends on exactly `degrees`.
        const float from = degrees + std::remainder(node.getRotation() - degrees, 360.0f);
        return [=, &node](float t) { node.setRotation(std::lerp(from, degrees, t)); };
    });
}

TweenPtr rotateBy(float seconds, float degrees) {
    return tween(seconds, [degrees](Node& node) {
        return [=, &node, from = node.getRotation()](float t) {
            // The angle isn't reduced, so 720 makes two full turns.
            node.setRotation(from + degrees * t);
        };
    });
}

TweenPtr scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

TweenPtr scaleTo(float seconds, float x, float y) {
    return tween(seconds, [to = Vec2{x, y}](Node& node) {
        return [to, &node, from = Vec2{node.getScaleX(), node.getScaleY()}](float t) {
            const Vec2 scale = lerp(from, to, t);
            node.setScale(scale.x, scale.y);
        };
    });
}

TweenPtr fadeTo(float seconds, std::uint8_t opacity) {
    return tween(seconds, [opacity](Node& node) {
        return [opacity, &node, from = node.getOpacity()](float t) {
            node.setOpacity(blend(from, opacity, t));
        };
    });
}

TweenPtr fadeIn(float seconds) {
    return fadeTo(seconds, kOpaque);
}
TweenPtr fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

TweenPtr tintTo(float seconds, Rgb color) {
    return tween(seconds, [color](Node& node) {
        return [color, &node, from = node.getColor()](float t) {
            node.setColor(
                {blend(from.r, color.r, t), blend(from.g, color.g, t), blend(from.b, color.b, t)});
        };
    });
}

TweenPtr animate(Flipbook flipbook) {
    // Done before counting, so that missing pictures take up no time.
    std::erase_if(flipbook.frames, [](const SpriteFrame& frame) { return !frame; });
    const int count = static_cast<int>(flipbook.frames.size()) * flipbook.loops;
    const float seconds = flipbook.secondsPerFrame * static_cast<float>(count);
    return tween(seconds, [count, flipbook = std::move(flipbook)](Node& node) -> Tween::Step {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        // A node that isn't a sprite is left alone, but the action still lasts its full time.
        // Without pictures the count is 0, and leaving here avoids the division by zero below.
        if (!sprite || count <= 0) return [](float) {};
        // The sprite's picture is read at the start, before the first frame replaces it.
        return [=, own = sprite->getFrame()](float t) {
            // Four frames in two loops count 8: a share of 0.6 gives index 4, which is the first
            // frame again. At 1 the index would be 8, so it is held at 7, the last frame.
            const int index = std::clamp(static_cast<int>(t * count), 0, count - 1);
            const bool restores = t >= 1 && flipbook.restoresFrame;
            sprite->setFrame(restores ? own : flipbook.frames[index % flipbook.frames.size()]);
        };
    });
}

}  // namespace engine
