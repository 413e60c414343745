#pragma once

#include "Classes/component/depends/TouchLayer.h"
#include "engine/scene/Scene.h"
#include "framework/layers/WNLayer.h"

class ScrollViewEx;
class UIButtonLayer;

/// The hub: a wide salon that scrolls sideways, with a figure for each station that it opens and
/// one at the exit.
class MapScene : public WNLayer {
public:
    /// Whether the tour of the first visit has been given in this run.
    static inline bool _firstIn = false;

    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    static MapScene* create() { return engine::createPooled<MapScene>(); }
    /// Starts decoding the map's pictures side by side, ahead or as it is built.
    static void preparePictures();
    bool init() override;

    /// Runs only while the tour waits to lock input.
    void update(float seconds) override;
    /// Asks whether to return to the title.
    bool onBackKeyDown() override;

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    void initScrollView();
    void initElements();
    void initAnimation();
    void startTour();
    void endTour();
    void touchLayerCall(TouchLayer* area, TouchLayer::TouchEventType type);
    void openStation(TouchLayer& area);

    engine::Ref<ScrollViewEx> scrollView_;
    engine::Ref<engine::Node> mapContent_;
    engine::Ref<UIButtonLayer> buttonBar_;
    bool stationChosen_ = false;
};
