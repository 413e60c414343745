#pragma once

#include <functional>
#include <map>

#include "framework/services/SingleTon.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// The scenes of the game. Each says how it is made as the program is loaded, through a
/// `SceneEnterController::Registration` in its own source, so that the scene changes below the
/// scenes never name them.
enum class Destination { Splash, Home, Choose, Map, Wash, Style, Dye, MixWater, Decorate, MakeUp };

/// The one way from scene to scene: each entry closes the confirm dialog and goes to its
/// destination through the loading screen. A later entry takes the place of one under way.
class SceneEnterController : public SingleTon<SceneEnterController> {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    /// How a scene is made, and how the pictures that it loads as it is made are named ahead
    /// (`TextureCache::prepare`), so that they are decoded and made while the loading screen waits.
    struct Maker {
        SceneFactory make;
        std::function<void()> preparePictures;
    };
    /// Registers a scene's maker while it is constructed, at load time.
    struct Registration {
        Registration(Destination destination, Maker maker);
    };
    /// Null when the destination has no maker.
    static engine::Scene* makeScene(Destination destination);
    static void preparePictures(Destination destination);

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

    /// The factory runs when the loading screen is left; `preparePictures`, if given, once the
    /// loading screen is up, to name the pictures that the factory's scene loads.
    void transitionScene(const SceneFactory& factory,
                         const std::function<void()>& preparePictures = {});
    /// The same hand-over; it marks the changes at which a cross-promotion may be shown.
    void transitionSceneWithCrossPromoAds(const SceneFactory& factory,
                                          const std::function<void()>& preparePictures = {});

private:
    static std::map<Destination, Maker>& makers();
};

/// Asks one of `PopDialog`'s questions over the running scene; declining only closes the dialog.
void confirm(const char* question, engine::Node* origin, std::function<void()> onYes);
