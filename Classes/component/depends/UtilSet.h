#pragma once

#include <functional>

#include "Classes/component/depends/Toolbox.h"

namespace engine {
class RenderTexture;
class TouchDispatcher;
}  // namespace engine

/// The helpers that the screens share: delayed calls, the input lock and random draws above all.
class UtilSet : public engine::Object, public Toolbox {
public:
    using NodeCallback = std::function<void(engine::Node*, engine::TouchPhase)>;

    static UtilSet* getInstance();

    /// Calls once after the delay. The call belongs to no node and outlives a scene change: wrap it
    /// in `engine::whileAlive` if it touches one.
    void delayInvoked(float seconds, std::function<void(float)> callback);

    /// Lays one more layer that swallows every touch over the running scene.
    void lockScreen();
    /// Takes one such layer away.
    void unlockScreen() { removeLock(); }

    // These three reseed the C library's generator from the clock first.

    /// Appends `count` different numbers from `min` to `max`, or all there are.
    void randomNotRepeat(int min, int max, int count, std::vector<int>& drawn);
    int randomNum(int min, int max);
    float randomFNum(float min, float max, float precision);

    int random(int min, int max) { return randomBetween(min, max); }

    // Touches on a node. There is one dispatcher, so it does not matter which is given.

    void setNodeEvent(engine::Node* node, engine::TouchDispatcher* dispatcher, bool movesWithTouch,
                      NodeCallback callback);
    void addNodeEvent(engine::Node* node, engine::TouchDispatcher* dispatcher,
                      NodeCallback callback);
    void addNodeMoveEvent(engine::Node* node, engine::TouchDispatcher* dispatcher,
                          NodeCallback callback);
    /// Moves and shrinks the bone's display to serve as the touch area.
    void addBoneEvent(engine::Armature* armature, const std::string& boneName,
                      engine::TouchDispatcher* dispatcher, NodeCallback callback);

    /// A picture of that size, with each node centred and scaled so that a screenful covers it.
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes,
                                         engine::Size size);

private:
    UtilSet() = default;

    static UtilSet* _instance;
};
