#pragma once

#include <string>

#include "engine/scene/Scene.h"

/// The splash: one picture for three seconds, then the title.
class DefaultScene : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    static DefaultScene* create() { return engine::createPooled<DefaultScene>(); }
    /// Starts decoding its picture ahead of the scene.
    static void preparePictures();
    bool init();
    ~DefaultScene() override;

    /// Plays the first cells of a sheet once, row by row from the top left, then runs `nextStep`.
    void playAnim(int rows, int columns, int frameCount, engine::Vec2 position,
                  const std::string& sheet, int nextStep, float frameSeconds);
    /// A step of the animated splash, which the game does not start: two sheets, then the title.
    void runStep(int step);
};
