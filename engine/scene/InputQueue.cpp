/*
 * Collects input between steps, folding moves together without letting a finger's move slip ahead
 * of its own press or release.
 */
#include "engine/scene/InputQueue.h"

#include <algorithm>

namespace engine {

void InputQueue::addTouch(TouchPhase phase, int finger, Vec2 location) {
    if (phase == TouchPhase::Moved && mergeMove(finger, location)) return;
    entries_.push_back({.phase = phase, .fingers = {{finger, location}}});
}

bool InputQueue::mergeMove(int finger, Vec2 location) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        const auto latest = std::ranges::find(entry->fingers, finger, &TouchDispatcher::Finger::id);
        if (latest == entry->fingers.end()) continue;
        // With a press of finger 1 and then a move of finger 2 queued, a move of 1 stops here and
        // joins the second entry.
        if (entry->phase != TouchPhase::Moved) break;
        latest->location = location;
        return true;
    }
    // Fingers that move together share an event.
    if (entries_.empty() || entries_.back().phase != TouchPhase::Moved) return false;
    entries_.back().fingers.push_back({finger, location});
    return true;
}

}  // namespace engine
