#include "Classes/frame/SceneController.h"

#include "Classes/frame/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "framework/layers/LoadingLayerBase.h"

using namespace engine;

namespace {

constexpr const char* kTimerKey = "controller";
constexpr const char* kPicturesKey = "pictures ahead";
constexpr float kCheckSeconds = 0.25f;
/// What the pictures made ahead in one step may hold, so that the loading screen's step stays
/// short. The wait that follows the fade into it may be no more than a dozen steps, which make
/// 48 MB of them, all that the make-up station loads even at 1080x1920: what is left is made as
/// the station is built, in the frame that also starts its fade.
constexpr std::size_t kPictureBytesPerStep = 4 << 20;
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
    scheduler().unschedule(this, kPicturesKey);
    minimumReached_ = false;
    setAdClose(false);
    startTime_ = timeOfDay();
    scheduler().schedule(this, kTimerKey, kCheckSeconds,
                         [this](float seconds) { timeCheckSchedule(seconds); });
    finished_ = false;
}

void SceneController::prepareNextScene() {
    if (!nextPictures_) return;
    scheduler().schedule(this, kPicturesKey, 0, [this](float) {
        if (const auto prepare = std::exchange(nextPictures_, {})) {
            prepare();
        } else {
            makeNextPictures();
        }
    });
}

void SceneController::makeNextPictures() {
    if (!textures().makePrepared(kPictureBytesPerStep)) scheduler().unschedule(this, kPicturesKey);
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
    scheduler().unschedule(this, kPicturesKey);
    nextPictures_ = {};
    exitLoading();
    if (!isLoadingSceneRunning()) {
        logLine("当前场景不是LoadingScene类,直接调用popScene弹出");
        director().popScene();
        return true;
    }
    if (Scene* next = getNextScene()) {
        director().replaceScene(next);
    } else {
        director().popScene();
    }
    setNextScene({});
    return true;
}
