/*
 * Turns a request for a destination into a hand-over through the loading screen. Scenes register
 * their makers in a shared map at load time; an enter method wraps its destination in two deferred
 * functions, one that names the pictures and one that builds the scene inside a fade.
 * transitionScene gives both to SceneController and then replaces the running scene with a fade
 * into a new loading scene. Neither function runs during the call itself: the controller calls
 * them later, while the loading screen waits or as it is left.
 */
#include "Classes/frame/SceneEnterController.h"

#include "Classes/frame/LoadingLayer.h"
#include "Classes/frame/SceneController.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "framework/layers/PopDialog.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 1;

/// Makes the destination when the loading screen is left.
SceneEnterController::SceneFactory fadeInto(Destination destination) {
    // The destination is captured by value because the factory outlives this call.
    return [destination] {
        // Most of a station's pictures are needed only for their sizes until it is first drawn, so
        // their pixels are decoded side by side while it is built.
        Scene* scene = nullptr;
        {
            // The inner block ends the batch as soon as the scene is built, before the fade is
            // created.
            const TextureCache::Batch pictures;
            scene = SceneEnterController::makeScene(destination);
        }
        return FadeTransition::create(kFadeSeconds, scene);
    };
}

std::function<void()> picturesOf(Destination destination) {
    return [destination] { SceneEnterController::preparePictures(destination); };
}

}  // namespace

SceneEnterController::Registration::Registration(Destination destination, Maker maker) {
    // A second registration for the same destination replaces the first.
    makers()[destination] = std::move(maker);
}

std::map<Destination, SceneEnterController::Maker>& SceneEnterController::makers() {
    // Created on first use, so the map exists whichever source's registration runs first; the
    // order in which static objects of different sources are constructed is not fixed.
    static std::map<Destination, Maker> instance;
    return instance;
}

Scene* SceneEnterController::makeScene(Destination destination) {
    const auto maker = makers().find(destination);
    // An empty function throws when called, so a maker registered without one counts as no maker.
    // Looking up with find also keeps a query from adding an entry.
    return maker != makers().end() && maker->second.make ? maker->second.make() : nullptr;
}

void SceneEnterController::preparePictures(Destination destination) {
    const auto maker = makers().find(destination);
    // A scene may be registered without this function; its pictures are then loaded as it is
    // built.
    if (maker != makers().end() && maker->second.preparePictures) maker->second.preparePictures();
}

void SceneEnterController::enterHomeScene() {
    transitionScene(fadeInto(Destination::Home), picturesOf(Destination::Home));
}

void SceneEnterController::enterHomeSceneWithCrossPromo() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::Home), picturesOf(Destination::Home));
}

void SceneEnterController::enterChooseScene() {
    transitionScene(fadeInto(Destination::Choose), picturesOf(Destination::Choose));
}

void SceneEnterController::enterMapScene() {
    transitionScene(fadeInto(Destination::Map), picturesOf(Destination::Map));
}

void SceneEnterController::enterMapSceneWithAds() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::Map), picturesOf(Destination::Map));
}

void SceneEnterController::enterWashScene() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::Wash), picturesOf(Destination::Wash));
}

void SceneEnterController::enterStyleScene() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::Style), picturesOf(Destination::Style));
}

void SceneEnterController::enterDyeScene() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::Dye), picturesOf(Destination::Dye));
}

void SceneEnterController::enterMixWaterScene() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::MixWater),
                                     picturesOf(Destination::MixWater));
}

void SceneEnterController::enterDecorateScene() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::Decorate),
                                     picturesOf(Destination::Decorate));
}

void SceneEnterController::enterMakeupScene() {
    transitionSceneWithCrossPromoAds(fadeInto(Destination::MakeUp),
                                     picturesOf(Destination::MakeUp));
}

void SceneEnterController::dialogEnterHomeScene(Node* origin) {
    // A yes goes through the cross-promotion variant here, while the map's dialog uses the plain
    // transition.
    confirm(PopDialog::kAskHome, origin, [this] { enterHomeSceneWithCrossPromo(); });
}

void SceneEnterController::dialogEnterMapScene(Node* origin) {
    confirm(PopDialog::kAskMap, origin, [this] { enterMapScene(); });
}

void SceneEnterController::transitionScene(const SceneFactory& factory,
                                           const std::function<void()>& preparePictures) {
    // A dialog belongs to the scene being left, so it is closed before the hand-over starts.
    PopDialog::clearDialog();
    SceneController* controller = SceneController::getInstance();
    Scene* loading = controller->getLoadingScene(LoadingLayer::create());
    // The destination and its pictures are set before the loading scene is shown, because
    // prepareNextScene looks for them once that scene has fully entered. Setting the factory also
    // lets go of a scene already built for an earlier request.
    controller->setNextScene(factory);
    // This is assigned even when empty, so that the pictures of an earlier request are not left
    // pending. With none named, nothing is built ahead and the factory runs as the loading screen
    // is left.
    controller->setNextPictures(preparePictures);
    // Replacing rather than pushing lets a request made during a fade or on a loading screen go
    // through, where pushScene would return without doing anything; the wait starts over.
    controller->replaceScene(FadeTransition::create(kFadeSeconds, loading));
}

void SceneEnterController::transitionSceneWithCrossPromoAds(
    const SceneFactory& factory, const std::function<void()>& preparePictures) {
    transitionScene(factory, preparePictures);
}

void confirm(const char* question, Node* origin, std::function<void()> onYes) {
    // The running scene is looked up when the question is asked, so the dialog opens over whatever
    // is showing at that moment.
    PopDialog::showInNode(director().getRunningScene(), question, std::move(onYes), origin, {},
                          "popup.csb");
}
