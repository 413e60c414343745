#pragma once

#include <initializer_list>
#include <vector>

#include "engine/armature/Armature.h"
#include "framework/layers/StudioLayer.h"
#include "framework/tools/LogicData.h"
#include "framework/tools/ToolPageControl.h"

/// A screen on which tools work on a model: what `MakeUpLayer`, `SpaLayer` and their like share.
/// When it enters the screen it binds the tool manager's hooks, but for the click, to its own.
class ToolLayer : public StudioLayer {
public:
    // Each of these ends with `setUpModel`.

    bool initWithCSBFile(const std::string& file) override;
    bool initWithFile(const std::string& file) override;
    bool initWithNoFile();

    /// Null when it could not be loaded.
    engine::Armature* getModel() const { return model_; }

    /// The key goes no further.
    bool onBackKeyDown() override { return true; }

    // The model's bones. A bone or a display that is missing is left alone.

    /// Shows the picture as the bone's first display.
    void changeBoneSkin(const std::string& bone, const std::string& picture);
    /// Whether the bone's display can be seen; true as well when the model has no such bone.
    bool isBoneShow(const std::string& bone) const;
    void hideBone(const std::string& bone);
    void showBone(const std::string& bone);
    void fadeBoneSkinOut(const std::string& bone, float seconds);
    void fadeBoneSkinIn(const std::string& bone, float seconds);
    /// Fades a bone in in place of others, all within the seconds, so that nothing behind them
    /// shows through meanwhile: those it replaces stay whole until it covers them and are then
    /// hidden, or, if drawn above it, fade out once it is whole underneath.
    void fadeBoneSkinOver(const std::string& bone, std::initializer_list<const char*> replaced,
                          float seconds);

protected:
    /// Calls `initModel`, `replaceModel` and whatever else the kind of screen needs.
    virtual void setUpModel() = 0;
    /// Creates `model_`.
    virtual void initModel() = 0;
    /// Dresses it.
    virtual void replaceModel() = 0;

    /// Creates and registers a tool for each row of the table, and answers their strip, which has
    /// no parent yet. A table that can't be read gives an empty strip.
    virtual ToolPageControl* loadTools(const std::string& table, float pageHeight,
                                       float marginBottom);
    virtual void toolAdded(Tool* /*tool*/) {}
    /// A swipe has turned the strip to this page.
    virtual void pageChange(int /*page*/) {}

    /// Whether the tool may be used now.
    virtual bool touchTool(Tool* /*tool*/) { return true; }
    virtual void toolCanNotUse(Tool* /*tool*/) {}
    virtual void toolBegin(Tool* /*tool*/) {}
    virtual void toolMove(Tool* /*tool*/) {}
    virtual void toolEnd(Tool* /*tool*/) {}

    /// From now on, and for as long as the layer lives, the logics' reports reach the three below.
    void listenToLogics();
    virtual void logicBegin(const LogicData& /*report*/) {}
    virtual void logicMove(const LogicData& /*report*/) {}
    virtual void logicDone(const LogicData& /*report*/) {}

    /// Null for a missing bone, and when there is no model, which is logged once a visit.
    engine::Bone* findBone(const std::string& bone) const;
    /// Likewise, and for a bone that shows nothing.
    engine::Node* findDisplay(const std::string& bone) const;

    void onEnter() override;

    engine::Ref<engine::Armature> model_;
    /// The file that `initModel` reads the model from, to name when it gave none.
    std::string modelFile_;
    /// The table that `loadTools` read last, to name in the log.
    std::string toolTable_;
    /// The strip that `loadTools` made last.
    engine::Ref<ToolPageControl> toolStrip_;

private:
    bool finishInit(bool baseIsReady);

    std::vector<engine::Subscription> logicListeners_;
    mutable bool toldOfNoModel_ = false;
};
