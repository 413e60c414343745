/*
 * Advances the game one fixed step at a time and swaps scenes between steps. Input, actions and
 * timers run first; a scene change they ask for is only noted in `next_` and carried out near the
 * end of the step. A fade runs as a scene of its own until `finishFade` puts the incoming scene in
 * its place. Outgoing scenes go through `retire`, which consults the stack to see whether they may
 * come back.
 */
#include "engine/scene/Director.h"

#include "engine/audio/Audio.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventBus.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/FadeTransition.h"

namespace engine {

void Director::start(Size frameSize) {
    frameSize_ = visibleSize_ = frameSize;
    renderer().start();
}

void Director::shutDown() {
    touchDispatcher().cancelAll(running_);
    // Emptied first, so that `retire` finds no scene here and cleans up each one it exits.
    stack_.clear();
    if (FadeTransition* fade = getFade()) {
        retire(fade->outgoing_);
        retire(fade->incoming_);
    }
    retire(running_);
    running_ = next_ = nullptr;
    actionRunner().clear();
    scheduler().clear();
    drainReleasePool();
    textures().clear();
    shaders().clear();
    renderer().shutDown();
}

void Director::step() {
    deliverInput();
    actionRunner().advance(kStepSeconds);
    scheduler().advance(kStepSeconds);
    audio().advance(kStepSeconds);
    // A finished fade is settled before any switch, so a change asked for in the same step does
    // not treat it as cut short.
    if (FadeTransition* fade = getFade(); fade && fade->isOver()) finishFade(*fade);
    const bool switching = next_ != nullptr;
    if (switching) switchScene();
    drainReleasePool();
    // A scene that has just come in has dressed itself: the pictures that it loaded and replaced
    // at once go now, not with its first change, while the outgoing scene still holds its own.
    if (switching) textures().dropUnused();
}

void Director::draw(const Rect& viewport, bool keepsPixels) {
    RenderTarget screen{visibleSize_, viewport};
    screen.keepsPixels = keepsPixels;
    renderer().drawScreen(screen, [this] {
        renderer().clear(premultiplied(kBlack, 1));
        if (running_) running_->render({renderer()});
    });
}

void Director::stopAnimation() {
    // Queued presses are delivered first; otherwise they would begin after the cancelling and
    // outlast it.
    deliverInput();
    touchDispatcher().cancelAll(running_);
    animating_ = false;
}

void Director::replaceScene(Scene* scene) {
    // With A and B stacked, replacing by C leaves A and C, so B is cleaned up when it goes; a push
    // would keep it.
    if (scene && !stack_.empty()) stack_.pop_back();
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    const auto* fade = dynamic_cast<FadeTransition*>(scene);
    stack_.push_back(fade ? fade->incoming_.get() : scene);
    next_ = scene;
}

void Director::popScene() {
    if (!stack_.empty()) stack_.pop_back();
    // When nothing is left, `next_` is null and the last scene stays running until the host stops.
    next_ = stack_.empty() ? nullptr : stack_.back().get();
    if (!next_) end();
}

FadeTransition* Director::getFade() const {
    return dynamic_cast<FadeTransition*>(running_.get());
}

void Director::deliverInput() {
    for (const InputQueue::Entry& entry : input_.take()) {
        // A scene that is about to go takes no new input either.
        Scene* scene = isInTransition() || (next_ && entry.phase == TouchPhase::Began)
                           ? nullptr
                           : running_.get();
        // A back key entry has the default phase `Began`, so a pending change drops it too.
        if (!entry.isBackKey) {
            touchDispatcher().dispatch(entry.phase, entry.fingers, scene);
        } else if (scene) {
            events().post(kBackKeyEvent);
        }
    }
}

void Director::switchScene() {
    touchDispatcher().cancelAll(running_);
    const Ref<Scene> next = std::exchange(next_, nullptr);
    // A push undone by a pop within one step ends here, with the running scene undisturbed.
    if (!next || next == running_) return;

    // Of a fade that is cut short, only the scene that it shows stays on.
    Ref<Scene> outgoing = running_;
    float veil = 0;
    if (FadeTransition* interrupted = getFade()) {
        const bool pastMiddle = interrupted->showsIncoming();
        outgoing = pastMiddle ? interrupted->incoming_ : interrupted->outgoing_;
        // A new fade starts from this veil: cut short a quarter of the way through, an unveiled
        // fade hands on 0.5.
        veil = interrupted->getVeil();
        retire(pastMiddle ? interrupted->outgoing_ : interrupted->incoming_);
        retire(interrupted);
    }
    if (outgoing) outgoing->startExit();

    if (auto* fade = dynamic_cast<FadeTransition*>(next.get())) {
        fade->outgoing_ = outgoing;
        fade->startVeil_ = veil;
        running_ = fade;
        fade->enter();
        fade->incoming_->enter();
    } else {
        // Exit comes before enter because both may be the same scene, when a pop cuts a fade
        // short, and `enter` ignores a running node.
        retire(outgoing);
        running_ = next;
        next->enter();
        next->finishEnter();
    }
}

void Director::finishFade(FadeTransition& fade) {
    // Held here because the fade may be freed once `running_` changes.
    const Ref<Scene> incoming = fade.incoming_;
    retire(fade.outgoing_);
    retire(&fade);
    running_ = incoming;
    // The old scene goes now, so that the new one finds its textures unused.
    drainReleasePool();
    incoming->finishEnter();
}

void Director::retire(Scene* scene) {
    if (!scene) return;
    scene->exit();
    if (std::ranges::find(stack_, scene, &Ref<Scene>::get) == stack_.end()) scene->cleanup();
}

Director& director() {
    static auto& instance = *new Director;
    return instance;
}

}  // namespace engine
