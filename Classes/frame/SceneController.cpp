#include "Classes/frame/SceneController.h"

#include "Classes/frame/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "framework/layers/LoadingLayerBase.h"

using namespace engine;

namespace {

constexpr const char* kTimerKey = "controller";
constexpr const char* kAheadKey = "ahead";
constexpr float kCheckSeconds = 0.25f;
/// What the pictures made ahead in one step may hold, so that the loading screen's step stays
/// short. The wait that follows the fade into it may be no more than 13 steps: one names the
/// pictures, ten make 50 MB of them, more than the make-up station loads even at 1080x1920, and the
/// next builds the station. Where they are not all made in time, the station is built, and what is
/// left made, in the frame that also starts its fade.
constexpr std::size_t kPictureBytesPerStep = 5 << 20;
constexpr float kWhiteFadeSeconds = 0.5f;

bool isLoadingSceneRunning() {
    return dynamic_cast<LoadingScene*>(director().getRunningScene());
}

}  // namespace

SceneController* SceneController::getInstance() {
    static auto* const instance = new SceneController;
    return instance;
}

SceneController::SceneController() {
    LoadingLayerBase::setHooks({
        .onReady =
            [this] {
                enterLoading();
                setAdClose(true);
            },
        .onLeft = [this] { exitLoading(); },
    });
}

void SceneController::pushLoaing(Node* layer) {
    pushScene(FadeTransition::create(kWhiteFadeSeconds, getLoadingScene(layer), kWhite));
}

void SceneController::replaceLoaing(Node* layer) {
    replaceScene(FadeTransition::create(kWhiteFadeSeconds, getLoadingScene(layer), kWhite));
}

Scene* SceneController::getLoadingScene(Node* layer) {
    LoadingScene* scene = LoadingScene::create();
    if (scene) scene->addLoadingLayer(layer);
    return scene;
}

void SceneController::pushScene(Scene* scene) {
    if (director().isInTransition() || isLoadingSceneRunning()) return;
    director().pushScene(scene);
    startWaiting();
}

void SceneController::replaceScene(Scene* scene) {
    director().replaceScene(scene);
    startWaiting();
}

void SceneController::startWaiting() {
    scheduler().unschedule(this, kAheadKey);
    dropBuiltScene();
    minimumReached_ = false;
    setAdClose(false);
    startTime_ = timeOfDay();
    scheduler().schedule(this, kTimerKey, kCheckSeconds,
                         [this](float seconds) { timeCheckSchedule(seconds); });
    finished_ = false;
}

void SceneController::setNextScene(SceneFactory factory) {
    dropBuiltScene();
    nextScene_ = std::move(factory);
}

void SceneController::prepareNextScene() {
    if (!nextPictures_) return;
    ahead_ = Ahead::MakePictures;
    scheduler().schedule(this, kAheadKey, 0, [this](float) { workAhead(); });
}

void SceneController::workAhead() {
    if (const auto prepare = std::exchange(nextPictures_, {})) {
        prepare();
        ahead_ = Ahead::MakePictures;
    } else if (ahead_ == Ahead::MakePictures) {
        if (!textures().makePrepared(kPictureBytesPerStep)) ahead_ = Ahead::Build;
    } else if (ahead_ == Ahead::Build) {
        Built built{.behind = director().getRunningScene()};
        built.sounds =
            TQAudioUtil::getInstance()->keepSoundsOf([&] { built.scene = getNextScene(); });
        built_ = std::move(built);
        ahead_ = Ahead::PrepareFade;
    } else {
        scheduler().unschedule(this, kAheadKey);
        // The fade out of the loading screen then finds its pictures made. A destination that
        // replaced the one built is built as the loading screen is left.
        if (built_) renderer().prepareFade();
    }
}

void SceneController::loadingSceneLeft(const Scene& loading) {
    if (built_ && built_->behind == &loading) dropBuiltScene();
}

void SceneController::dropBuiltScene() {
    const Ref<Scene> built = built_ ? std::exchange(built_, std::nullopt)->scene : nullptr;
    if (!built) return;
    // Its actions and timers have waited for an entry that never comes: they go now, whatever else
    // holds one of its nodes, and the scene at the end of the step, as a node that is removed.
    if (const auto* fade = dynamic_cast<FadeTransition*>(built.get())) {
        fade->getIncoming()->cleanup();
    }
    built->cleanup();
    keepForThisStep(built);
}

Scene* SceneController::getNextScene() {
    const SceneFactory factory = nextScene_;
    return factory ? factory() : nullptr;
}

void SceneController::timeCheckSchedule(float /*seconds*/) {
    if (finished_) return;
    const TimeOfDay now = timeOfDay();
    // A clock that is set back must not keep the player waiting until it has caught up.
    if (now.seconds < startTime_.seconds) startTime_ = now;
    const auto elapsed = static_cast<float>(now.seconds - startTime_.seconds);
    if (elapsed >= minTime_) minimumReached_ = true;
    if (elapsed >= maxTime_) resourcesLoaded_ = screenReady_ = true;
    checkGotoNext();
}

void SceneController::checkGotoNext() {
    if (!minimumReached_ || !resourcesLoaded_ || !screenReady_ || !gotoNextScene()) return;
    scheduler().unschedule(this, kTimerKey);
    finished_ = true;
}

bool SceneController::gotoNextScene() {
    if (director().isInTransition()) return false;
    // What is not made yet is made as the destination asks for it.
    scheduler().unschedule(this, kAheadKey);
    nextPictures_ = {};
    exitLoading();
    if (!isLoadingSceneRunning()) {
        logLine("当前场景不是LoadingScene类,直接调用popScene弹出");
        dropBuiltScene();
        director().popScene();
        return true;
    }
    Ref<Scene> next;
    if (const auto built = std::exchange(built_, std::nullopt)) {
        for (const auto& sound : built->sounds) sound();
        next = built->scene;
    } else {
        next = getNextScene();
    }
    if (next) {
        director().replaceScene(next);
    } else {
        director().popScene();
    }
    setNextScene({});
    return true;
}
