#pragma once

#include <vector>

#include "engine/scene/TouchDispatcher.h"

namespace engine {

/// What the player has done since the last step. The host fills it and the director empties it.
/// Locations are world coordinates.
class InputQueue {
public:
    struct Entry {
        bool isBackKey = false;
        TouchPhase phase = TouchPhase::Began;
        std::vector<TouchDispatcher::Finger> fingers;
    };

    /// Moves are merged into one for each finger, since several tools count them.
    void addTouch(TouchPhase phase, int finger, Vec2 location);
    void addBackKey() { entries_.push_back({.isBackKey = true}); }
    std::vector<Entry> take() { return std::exchange(entries_, {}); }

private:
    bool mergeMove(int finger, Vec2 location);

    std::vector<Entry> entries_;
};

}  // namespace engine
