#pragma once

#include "framework/layers/LoadingLayerBase.h"

/// What the loading screen shows: a figure in a mirror, a label and three blinking dots.
class LoadingLayer : public LoadingLayerBase {
public:
    static LoadingLayer* create() { return engine::createPooled<LoadingLayer>(); }
    /// Starts decoding its pictures ahead of the first.
    static void preparePictures();
    bool init() override;

protected:
    void onEnter() override;

private:
    /// Null when the picture is missing.
    engine::Node* addPicture(const char* file, engine::Vec2 designPoint, int z);
    void addMirror();
    void addDots();
};
