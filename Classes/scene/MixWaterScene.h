#pragma once

#include <map>
#include <vector>

#include "Classes/component/depends/FindPosSprite.h"
#include "Classes/scene/MixLayer.h"
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

/// The mixing game: find one pictured bottle on each of three shelves, then stir the bowl until
/// the bar is full. It leads to the decoration station.
class MixWaterScene : public MixLayer {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static MixWaterScene* create() { return engine::createPooled<MixWaterScene>(); }
    bool init() override;

    /// The numbers of the bottles to find, in the order of the shelves.
    const std::vector<int>& getTargets() const { return targets_; }

protected:
    void onEnter() override;

    // The game has no model and registers no tool; other hooks stay as the base has them.
    void initModel() override {}
    void replaceModel() override {}
    void preHideModel() override {}
    void toolBegin(Tool* tool) override;
    void toolEnd(Tool* tool) override;

    // An animated way to pour and to leave. Each step does nothing until the nodes that it needs
    // are set, and the game as it stands sets none of them.

    /// Locks the screen and has the pour skeleton carry the current tool to the bowl and pour it.
    void toolIsUsing();
    /// Throws the spread particle onto the travel node, then calls `allCompleted`.
    void particleSpreadIn();
    /// Slides the travel node away and goes on to the decoration station.
    void allCompleted();

    engine::Weak<Tool> currentTool_;
    engine::Ref<engine::SkeletonAnimation> pourSkeleton_;
    engine::Ref<engine::Node> travelNode_;
    engine::Ref<engine::ParticleSystem> spreadParticle_;
    engine::Ref<engine::ParticleSystem> landingParticle_;

private:
    void initUI();
    void initProgressPanel();
    void initTool();
    void initTargetBottle();
    void initParticle();

    void onTouchEvent(engine::Widget* sender, engine::TouchPhase phase);
    /// Shows the bottle pouring, and ticks its picture off.
    void showFound(int bottle);
    /// The hint: the pictures that are still to be found jump, one after another.
    void noticeTarget();
    /// Starts the stirring once every target is found.
    void toolIsExit();
    void pourComplete();

    void magicStickMoveCall();
    void magicStickEndCall();
    void mixComplete();
    bool isBowlFull() const;
    void setProgress(float percent);

    engine::ImageView* findImage(const std::string& name) const;

    std::vector<int> targets_;
    /// Whether each target bottle has been found.
    std::map<int, bool> found_;
    /// Set while a hint plays.
    bool hintGuard = false;
    /// Where the stick stirs, in world coordinates.
    engine::Rect bowlArea_;
    engine::Ref<engine::Timeline> panelTimeline_ = engine::make<engine::Timeline>(*this);
    engine::Ref<engine::LoadingBar> progressBar_;
    /// One for each shelf; null where the layout has none.
    std::vector<engine::Ref<engine::ImageView>> targetPictures_;
    engine::Ref<FindPosSprite> magicStick_;
    /// Whether this drag has started the stirring sound.
    bool blending_ = false;
    engine::SoundId blendSound_ = engine::kNoSound;
};
