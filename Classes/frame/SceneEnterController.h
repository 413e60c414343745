#pragma once

#include <functional>

#include "framework/services/SingleTon.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// The one way from scene to scene: each entry closes the confirm dialog and goes to its
/// destination through the loading screen. A later entry takes the place of one under way.
class SceneEnterController : public SingleTon<SceneEnterController> {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    void enterHomeScene();
    void enterHomeSceneWithCrossPromo();
    void enterChooseScene();
    void enterMapScene();
    void enterMapSceneWithAds();
    void enterWashScene();
    void enterStyleScene();
    void enterDyeScene();
    void enterMixWaterScene();
    void enterDecorateScene();
    void enterMakeupScene();
    /// The game has no guide scene: this does nothing.
    void enterGuideScene() {}

    /// Asks first, in a dialog that opens out of `origin` (null: out of the screen's centre).
    void dialogEnterHomeScene(engine::Node* origin);
    void dialogEnterMapScene(engine::Node* origin);

    /// The factory runs when the loading screen is left.
    void transitionScene(const SceneFactory& factory);
    /// The same hand-over; it marks the changes at which a cross-promotion may be shown.
    void transitionSceneWithCrossPromoAds(const SceneFactory& factory);
};

/// Asks one of `PopDialog`'s questions over the running scene; declining only closes the dialog.
void confirm(const char* question, engine::Node* origin, std::function<void()> onYes);
