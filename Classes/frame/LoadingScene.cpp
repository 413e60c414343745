/*
 * Reports the loading scene's progress to SceneController, which decides when to leave it. A scene
 * starts out as loaded, the first loadRes withdraws that, and the callback restores it once the
 * arrivals match the requests.
 */
#include "Classes/frame/LoadingScene.h"

#include "Classes/frame/SceneController.h"
#include "engine/render/TextureCache.h"

using namespace engine;

bool LoadingScene::init() {
    SceneController::getInstance()->loadingComplete();
    return true;
}

void LoadingScene::addLoadingLayer(Node* layer) {
    if (layer && !layer->getParent()) addChild(layer);
}

void LoadingScene::loadRes(const std::string& path) {
    if (!std::exchange(loadingStarted_, true)) SceneController::getInstance()->resLoading();
    ++requested_;
    textures().loadLater(path,
                         whileAlive(this, [this](Texture* texture) { loadCallback(texture); }));
}

void LoadingScene::loadCallback(Texture* /*texture*/) {
    if (++loaded_ >= requested_) SceneController::getInstance()->loadingComplete();
}

void LoadingScene::onEnterFinished() {
    // Unused textures go before the work ahead begins, since pictures made for the destination are
    // not in use yet either.
    textures().dropUnused();
    SceneController::getInstance()->prepareNextScene();
}

void LoadingScene::onExit() {
    SceneController::getInstance()->loadingSceneLeft(*this);
}
