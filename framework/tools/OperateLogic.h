#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/tools/LogicData.h"
#include "framework/tools/RuntimeFactory.h"
#include "framework/tools/ToolBean.h"

namespace engine {
class Armature;
class ParticleSystem;
}  // namespace engine

/// Turns a tool's strokes into work on the model. The base gives the tool its sounds and its trail
/// of particles. Points are the tool's response point, in world coordinates.
class OperateLogic : public engine::Object {
public:
    RUNTIME_CLASS(OperateLogic);

    ~OperateLogic() override;
    virtual bool init() { return true; }

    /// Reads the data again. The base makes the trail, so an override that skips it has none.
    virtual void dataRefresh();
    virtual void touchDown(engine::Vec2 point);
    virtual void touchMove(engine::Vec2 previous, engine::Vec2 current);
    virtual void touchEnd(engine::Vec2 point);
    virtual void touchClick(engine::Vec2 point);
    /// Notes a node that the logic has made or changed, once.
    virtual void addResult(engine::Node* node);
    /// Undoes the logic's work where it can; the base has nothing to undo.
    virtual void clearResults() {}

    const std::vector<engine::Ref<engine::Node>>& getLogicResults() const { return results_; }
    /// Forgets one result and leaves the node as it is.
    void removeResult(engine::Node* node) { std::erase(results_, node); }
    /// Forgets the results and leaves the nodes as they are.
    void forceClearResult() { results_.clear(); }

    /// Gives the logic its tool, and the layer that takes the nodes it makes.
    void attach(Tool* tool, engine::Node* layer);
    /// Stores the data, then runs `dataRefresh`.
    void setData(const ToolBean& data);
    /// The pictures that `setData` with that data would load, so that a station can have them
    /// decoded ahead, with nothing else done. The tools are set up in turn: `partsTaken` holds the
    /// parts of the model that logics set up before this one took.
    std::vector<std::string> picturesForData(const ToolBean& data,
                                             std::set<std::string>& partsTaken);
    void stopLoopSound();
    /// The logic's timers wait while its tool is off the screen.
    bool isTicking() const override;

    Tool* getTool() const;
    /// The tool manager's parent; null once the station is gone.
    engine::Node* getNode() const { return layer_; }
    /// All empty until it is set.
    const ToolBean& getData() const { return data_; }
    /// The model, if it is an armature and still there.
    engine::Armature* getArmature() const;

protected:
    /// The pictures that `dataRefresh` loads, as `getData` says. The base names none: its trail's
    /// picture is read from the trail's own file as it is made.
    virtual std::vector<std::string> getSetUpPictures(std::set<std::string>& /*partsTaken*/) const {
        return {};
    }
    /// Posts one of the events of "LogicData.h" for this logic's tool.
    void report(const std::string& event, const std::string& boneName) const;
    /// From now on the trail, if there is one, shows above everything else.
    void bringParticleToFront();

private:
    void moveParticleToTool();

    engine::Weak<Tool> tool_;
    engine::Weak<engine::Node> layer_;
    ToolBean data_;
    std::vector<engine::Ref<engine::Node>> results_;
    engine::Weak<engine::ParticleSystem> particle_;
    engine::SoundId loopSound_ = engine::kNoSound;
};
