#pragma once

#include "Classes/scene/station/Station.h"
#include "engine/scene/Scene.h"

/// The hair-wash station: shampoo, rinse, conditioner and dryer. It leads to the style station.
class WashScene : public Station<SpaLayer> {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static WashScene* create() { return engine::createPooled<WashScene>(); }
    ~WashScene() override;
    bool init() override;

    /// From `low` to `high`, both included.
    static int quickRandom(int low, int high);

protected:
    void initModel() override;
    void replaceModel() override;
    void preHideModel() override;
    /// Also adds the station's layout, which the base has not loaded.
    void initUI() override;

    void onEnter() override;
    void onEnterFinished() override;

    /// Every tool may be used; the shampoos and the conditioner show an arrow first.
    bool touchTool(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void logicBegin(const LogicData& report) override;
    void logicDone(const LogicData& report) override;

private:
    enum class DryState { Idle = 222, Drying = 223 };

    void toolClick(Tool* tool);
    /// The model has no lines of her own here, apart from her praise.
    void playModelSound(const std::string& /*path*/) {}

    bool isShampoo(const Tool* tool) const;
    void showGuideArrow();
    void soakHair();
    /// Gives a shampoo's foam to the first rinse, which can then wash it off.
    void handFoamToRinse(const Tool& shampoo);
    void applyConditioner();
    void startDrying(Tool& dryer);
    void stopDrying();
    /// One frame of drying: the hair goes from rinsed to wet, then to dry.
    void moveUpdate(float seconds);

    engine::Ref<engine::Layout> layoutNode;
    engine::Ref<engine::Timeline> layoutTimeline;
    /// The hair takes its next look when this has passed 1.
    float dryTimer = 0;
    DryState dryState = DryState::Idle;
    /// The conditioner goes on only once in a visit.
    bool conditionerOn = false;
    /// Whether the guide arrow was last shown for a shampoo.
    bool arrowShown = false;
};
