#pragma once

#include "engine/scene/Scene.h"
#include "framework/layers/StudioLayer.h"

/// The title screen: the logo, a figure, and the play button that leads to the model chooser.
class HomeScene : public StudioLayer {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static HomeScene* create() { return engine::createPooled<HomeScene>(); }
    bool init() override;

    void gotoNextScene();
    void clickedMoreGameButton();
    /// Asks whether to end the game.
    bool onBackKeyDown() override;

protected:
    void onEnter() override;
    void onEnterFinished() override;
    void onExit() override;
    void onButtonClick(engine::Widget* sender, engine::TouchPhase phase) override;

private:
    void addMoreGamesButton();
    void addPlayLayout();

    bool leaving_ = false;
};
