#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace engine {
class Texture;
}

/// The scene between two others; see `SceneController`.
class LoadingScene : public engine::Scene {
public:
    static LoadingScene* create() { return engine::createPooled<LoadingScene>(); }
    bool init();

    /// A layer that already has a parent stays where it is.
    void addLoadingLayer(engine::Node* layer);
    /// Loads a picture ahead; the controller waits until all that were asked for have come.
    void loadRes(const std::string& path);
    void loadCallback(engine::Texture* texture);

protected:
    void onEnterFinished() override;
    void onExit() override;

private:
    int requested_ = 0;
    int loaded_ = 0;
    bool loadingStarted_ = false;
};
