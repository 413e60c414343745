#include "Classes/frame/SceneEnterController.h"

#include "Classes/frame/LoadingLayer.h"
#include "Classes/frame/SceneController.h"
#include "Classes/scene/ChooseScene.h"
#include "Classes/scene/ColorScene.h"
#include "Classes/scene/DecorateScene.h"
#include "Classes/scene/HomeScene.h"
#include "Classes/scene/MakeUpScene.h"
#include "Classes/scene/MapScene.h"
#include "Classes/scene/MixWaterScene.h"
#include "Classes/scene/StyleScene.h"
#include "Classes/scene/WashScene.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "framework/layers/PopDialog.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 1;

template <class Destination>
Scene* fadeInto() {
    // Most of a station's pictures are needed only for their sizes until it is first drawn, so
    // their pixels are decoded side by side while it is built.
    Scene* destination = nullptr;
    {
        const TextureCache::Batch pictures;
        destination = Destination::scene();
    }
    return FadeTransition::create(kFadeSeconds, destination);
}

}  // namespace

void SceneEnterController::enterHomeScene() {
    transitionScene(fadeInto<HomeScene>);
}

void SceneEnterController::enterHomeSceneWithCrossPromo() {
    transitionSceneWithCrossPromoAds(fadeInto<HomeScene>);
}

void SceneEnterController::enterChooseScene() {
    transitionScene(fadeInto<ChooseScene>);
}

void SceneEnterController::enterMapScene() {
    transitionScene(fadeInto<MapScene>);
}

void SceneEnterController::enterMapSceneWithAds() {
    transitionSceneWithCrossPromoAds(fadeInto<MapScene>);
}

void SceneEnterController::enterWashScene() {
    transitionSceneWithCrossPromoAds(fadeInto<WashScene>);
}

void SceneEnterController::enterStyleScene() {
    transitionSceneWithCrossPromoAds(fadeInto<StyleScene>);
}

void SceneEnterController::enterDyeScene() {
    transitionSceneWithCrossPromoAds(fadeInto<ColorScene>);
}

void SceneEnterController::enterMixWaterScene() {
    transitionSceneWithCrossPromoAds(fadeInto<MixWaterScene>);
}

void SceneEnterController::enterDecorateScene() {
    transitionSceneWithCrossPromoAds(fadeInto<DecorateScene>);
}

void SceneEnterController::enterMakeupScene() {
    transitionSceneWithCrossPromoAds(fadeInto<MakeUpScene>);
}

void SceneEnterController::dialogEnterHomeScene(Node* origin) {
    confirm(PopDialog::kAskHome, origin, [this] { enterHomeSceneWithCrossPromo(); });
}

void SceneEnterController::dialogEnterMapScene(Node* origin) {
    confirm(PopDialog::kAskMap, origin, [this] { enterMapScene(); });
}

void SceneEnterController::transitionScene(const SceneFactory& factory) {
    PopDialog::clearDialog();
    SceneController* controller = SceneController::getInstance();
    Scene* loading = controller->getLoadingScene(LoadingLayer::create());
    controller->setNextScene(factory);
    controller->replaceScene(FadeTransition::create(kFadeSeconds, loading));
}

void SceneEnterController::transitionSceneWithCrossPromoAds(const SceneFactory& factory) {
    transitionScene(factory);
}

void confirm(const char* question, Node* origin, std::function<void()> onYes) {
    PopDialog::showInNode(director().getRunningScene(), question, std::move(onYes), origin, {},
                          "popup.csb");
}
