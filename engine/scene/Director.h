#pragma once

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/InputQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

class FadeTransition;

/// Runs the game: it keeps the stack of scenes, advances the world one fixed step at a time and
/// draws it. World coordinates run from (0, 0) at the bottom left to the visible size.
class Director {
public:
    // For the host.

    /// Call once an OpenGL context is current. The frame is the game's screen, in pixels.
    void start(Size frameSize);
    /// Exits every scene and frees what needs the context.
    void shutDown();
    InputQueue& getInput() { return input_; }
    /// One step: input, actions, timers, then the scene change that these have asked for.
    void step();
    /// Draws the running scene into a rectangle of the window, given in pixels. A window that
    /// keeps its pixels once shown is drawn on only where the frame has changed.
    void draw(const Rect& viewport, bool keepsPixels = false);
    /// Whether the host should step and draw; false while in the background.
    bool isAnimating() const { return animating_; }
    bool hasEnded() const { return ended_; }
    float getFrameInterval() const { return frameInterval_; }

    // For the game.

    Size getFrameSize() const { return frameSize_; }
    /// The frame's extent in points; its size in pixels until it is set.
    Size getVisibleSize() const { return visibleSize_; }
    void setVisibleSize(Size size) { visibleSize_ = size; }
    /// The least time between two drawn frames.
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    /// Fingers that are down are cancelled.
    void stopAnimation();
    void startAnimation() { animating_ = true; }
    /// Asks the host to end the program.
    void end() { ended_ = true; }

    /// During a fade, the `FadeTransition`; null before the first scene.
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const { return getFade() != nullptr; }
    // Changes take effect at the end of the step, after cancelling the fingers that are down.
    void runScene(Scene* scene) { pushScene(scene); }
    void replaceScene(Scene* scene);
    /// The scene beneath is exited, and entered again when this one is popped.
    void pushScene(Scene* scene);
    /// Popping the last scene ends the program.
    void popScene();

private:
    FadeTransition* getFade() const;
    void deliverInput();
    void switchScene();
    void finishFade(FadeTransition& fade);
    void retire(Scene* scene);

    Size frameSize_;
    Size visibleSize_;
    float frameInterval_ = kStepSeconds;
    InputQueue input_;
    /// The scenes themselves, never their fades; the last is running or about to.
    std::vector<Ref<Scene>> stack_;
    Ref<Scene> running_;
    Ref<Scene> next_;
    bool animating_ = true;
    bool ended_ = false;
};

Director& director();

}  // namespace engine
