#pragma once

#include <array>
#include <optional>

#include "engine/scene/Sprite.h"
#include "framework/tools/OperateLogic.h"

/// The phases of a touch for which a tool can name an effect.
enum class ToolPhase { Default, Before, Using, After, Click };
inline constexpr std::size_t kToolPhaseCount = 5;

/// Something that the player picks up and uses on the model. The tool itself stays in its place,
/// with the size of its normal sprite; the use sprite goes with the finger. `ToolManager` drives
/// it.
class Tool : public engine::Node {
public:
    /// The index of no effect and no logic.
    static constexpr int kNone = -1;

    /// Null when no normal picture is named. A picture that is missing leaves its sprite empty, so
    /// that the tool keeps its place among the others.
    static Tool* create(const std::string& defaultImg, const std::string& selectImg,
                        const std::string& useImg);
    bool init(const std::string& defaultImg, const std::string& selectImg,
              const std::string& useImg);

    // The sprites are never null. At first all stand in the middle and only the normal one shows.

    engine::Sprite* getNormalSprite() const { return normal_; }
    engine::Sprite* getSelectSprite() const { return select_; }
    engine::Sprite* getUseSprite() const { return use_; }
    /// Adds a child; a touchable one counts as part of the tool when that is touched.
    void addSlefChild(engine::Node* node, bool touchable);
    /// Whether a world point is on the tool. A held tool's use sprite doesn't count.
    bool isHit(engine::Vec2 point, bool held = false) const;

    /// Remembers where the sprites stand, for the effects to bring them back there.
    void saveOriginPos();
    engine::Vec2 getOriginDefault() const { return originDefault_; }
    engine::Vec2 getOriginSelect() const { return originSelect_; }
    engine::Vec2 getOriginUse() const { return originUse_; }
    /// Stops the actions of the tool and of its three sprites.
    void stopToolAction();
    /// While locked, the tool can't be picked up and its effects and logic are skipped.
    void setActionLock(bool locked) { actionLock_ = locked; }
    bool isActionLock() const { return actionLock_; }
    /// A tool on a page that the strip is turning away from is still seen, but takes no touch.
    void setOffered(bool offered) { offered_ = offered; }
    bool isOffered() const { return offered_; }

    // Points of the use sprite, as fractions of its size.

    /// Where the finger holds it.
    void setDragPoint(engine::Vec2 point) { use_->setAnchor(point); }
    /// Where it works on the model.
    void setResponsePoint(engine::Vec2 point) { responsePoint_ = point; }
    /// Where its particles come from.
    void setActionPoint(engine::Vec2 point) { actionPoint_ = point; }
    /// The response point in the world, were the use sprite held at that world point.
    engine::Vec2 getResponsePointAt(engine::Vec2 finger) const;
    /// These two take the use sprite as under the finger, or without one as it stands.
    engine::Vec2 getWorldResponsePoint() const { return getResponsePointAt(getHoldingPlace()); }
    engine::Vec2 getWorldActionPoint() const;

    /// The finger that is on the tool, or null.
    const engine::Touch* getCurrentTouch() const { return touch_ ? &*touch_ : nullptr; }
    void setCurrentTouch(std::optional<engine::Touch> touch) { touch_ = touch; }
    /// Where that finger is in the tool's space.
    std::optional<engine::Vec2> getFingerPlace() const;
    /// Puts the use sprite there, if there is a finger.
    void followFinger();
    /// A lifted tool is drawn above everything else on the screen.
    void setLifted(bool lifted) { lifted_ = lifted; }

    // The effects and the logic, as indices into the manager's lists of class names.

    int getState(ToolPhase phase) const { return states_[static_cast<std::size_t>(phase)]; }
    void setState(ToolPhase phase, int index) { states_[static_cast<std::size_t>(phase)] = index; }
    void setDefaultState(int index) { setState(ToolPhase::Default, index); }
    void setBeforeState(int index) { setState(ToolPhase::Before, index); }
    void setUsingState(int index) { setState(ToolPhase::Using, index); }
    void setAfterState(int index) { setState(ToolPhase::After, index); }
    void setClickState(int index) { setState(ToolPhase::Click, index); }
    int getClickState() const { return getState(ToolPhase::Click); }
    int getLogicCode() const { return logicCode_; }
    void setLogicCode(int index) { logicCode_ = index; }

    /// Null when the tool has none.
    OperateLogic* getLogic() const { return logic_; }
    /// The logic gets this tool, the layer for the nodes it makes, and the data once that is set.
    void setLogic(OperateLogic* logic, engine::Node* layer);
    const ToolBean& getToolBean() const { return bean_; }
    void setLogicData(const ToolBean& data);

    const std::string& getToolTag() const { return toolTag_; }
    void setToolTag(std::string tag) { toolTag_ = std::move(tag); }

protected:
    void onExit() override;
    void drawTree(const engine::DrawContext& own, const engine::DrawContext& forChildren) override;

private:
    engine::Ref<engine::Sprite> addSprite(const std::string& picture, int z);
    engine::Vec2 getHoldingPlace() const;
    /// From the drag point to another point of the use sprite, in the world.
    engine::Vec2 getReach(engine::Vec2 fractions) const;

    engine::Ref<engine::Sprite> normal_;
    engine::Ref<engine::Sprite> select_;
    engine::Ref<engine::Sprite> use_;
    std::vector<engine::Weak<engine::Node>> touchableParts_;
    engine::Vec2 originDefault_;
    engine::Vec2 originSelect_;
    engine::Vec2 originUse_;
    engine::Vec2 responsePoint_ = engine::kAnchorCentre;
    engine::Vec2 actionPoint_ = engine::kAnchorCentre;
    std::optional<engine::Touch> touch_;
    std::array<int, kToolPhaseCount> states_{kNone, kNone, kNone, kNone, kNone};
    int logicCode_ = kNone;
    engine::Ref<OperateLogic> logic_;
    ToolBean bean_;
    std::string toolTag_;
    bool hasData_ = false;
    bool actionLock_ = false;
    bool offered_ = true;
    bool lifted_ = false;
};
