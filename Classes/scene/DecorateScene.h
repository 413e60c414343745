#pragma once

#include "Classes/scene/station/DecorationOverlay.h"
#include "Classes/scene/station/GlitterClip.h"
#include "Classes/scene/station/GridStation.h"
#include "engine/scene/Scene.h"

/// The hair-decoration station: a glitter pattern is sprayed onto the hair, and one decoration or
/// accessory goes on the head. It leads to the make-up station, which shows both again.
class DecorateScene : public GridStation {
public:
    static engine::Scene* scene() { return engine::Scene::holding(create()); }
    /// Names ahead the pictures that it loads as it is built.
    static void preparePictures();
    static DecorateScene* create() { return engine::createPooled<DecorateScene>(); }
    bool init() override;

protected:
    /// Also lays the glitter clip over the hair.
    void initUI() override;
    bool keepsToolWhenGridHides() const override { return true; }
    std::string getMakeUpRootPath() override { return "content/hair_decoration"; }
    /// The type "style" has a folder for each model.
    std::string getIconPath(const std::string& type) override;

    void onEnter() override;
    void onEnterFinished() override;

    bool touchTool(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolClick(Tool* tool) override;
    void pageChange(int page) override;
    void itemClick(GridView* grid, int index) override;
    /// Puts an accessory on; false when there is no model, or she lacks the current tool's bone.
    bool changeClothes(const std::string& type, int index) override;
    void logicDone(const LogicData& report) override;

private:
    bool offersItems(const Tool* tool) const;
    void pickGlitter(int index);
    void doParticleAniamtion() { playPowderBurstWithSound(); }
    /// Its tool leaves the strip, and the other two are there again.
    void putOnDecoration(int decoration);
    std::string decorationPicture(int decoration);
    /// Shows the picture on the head in place of the last one, and records it.
    void wear(const engine::Bone& bone, const std::string& picture);
    /// Particles that emit for that long from a design point, and then go away.
    void playParticles(const std::string& file, engine::Vec2 place, float seconds);

    /// The item type of the tool in use.
    std::string itemType;
    /// The glitter pattern that was picked last.
    int itemIndex = 0;
    /// The sprayer's moves since the pattern was picked or shown.
    int glitterCount = 0;
    bool glitterReady = false;
    engine::Ref<GlitterClip> patternClip;
    engine::Ref<DecorationOverlay> decorationOverlay;
};
