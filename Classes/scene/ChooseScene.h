#pragma once

#include <array>
#include <string>

#include "Classes/component/depends/TouchLayer.h"
#include "engine/scene/Scene.h"
#include "framework/layers/StudioLayer.h"

namespace engine {
class SkeletonAnimation;
}

/// The model chooser: a first tap on a model introduces her, a second takes her to the map.
/// Building it starts a fresh makeover.
class ChooseScene : public StudioLayer {
public:
    static constexpr int kModelCount = 4;

    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static ChooseScene* create() { return engine::createPooled<ChooseScene>(); }
    bool init() override;

    /// Plays a voice, unless the last one is still within the seconds that it was given.
    void playEffect(const std::string& path, float seconds);
    void gotoNextScene();
    /// Asks whether to return to the title.
    bool onBackKeyDown() override;

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    /// Hides the name banners.
    void initUI();
    void initModel();
    void addLogo();
    void showBanner(int number, bool visible);
    void touchLayerCall(TouchLayer* area, TouchLayer::TouchEventType type);
    void preview(int number);
    void take(int number);

    bool titleVoiceDue_ = true;
    /// A model whose files are missing is null.
    std::array<engine::Weak<engine::SkeletonAnimation>, kModelCount> models_;
    std::array<engine::Weak<TouchLayer>, kModelCount> areas_;
    bool voiceReady_ = true;
};
