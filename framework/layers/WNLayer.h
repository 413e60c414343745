#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "framework/layers/KeypadDispatchCenter.h"

/// The base of the screens: three layers (background, content, user interface), and an answer to
/// the back key for as long as it is on screen.
class WNLayer : public engine::Layer, public KeypadDelegate {
public:
    virtual bool init();

    void addToBgLayer(engine::Node* node, int z = 0, int tag = 0);
    void addToContentLayer(engine::Node* node, int z = 0, int tag = 0);
    void addToUILayer(engine::Node* node, int z = 0, int tag = 0);
    engine::Layer* getBgLayer() const { return bgLayer_; }
    engine::Layer* getContentLayer() const { return contentLayer_; }
    engine::Layer* getUILayer() const { return uiLayer_; }

    /// Gives the back key an answer without subclassing.
    void setBackFunc(std::function<bool()> answer) { backFunc_ = std::move(answer); }
    bool onBackKeyDown() override;

protected:
    void onEnter() override;
    void onExit() override;

private:
    engine::Ref<engine::Layer> bgLayer_ = engine::Layer::create();
    engine::Ref<engine::Layer> contentLayer_ = engine::Layer::create();
    engine::Ref<engine::Layer> uiLayer_ = engine::Layer::create();
    std::function<bool()> backFunc_;
};
