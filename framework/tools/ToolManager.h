#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/tools/Tool.h"

/// The class name that stands for no effect or logic.
inline constexpr const char* kNoClass = "none";
/// A touch whose moves add up to more than this many points is no longer a tap.
inline constexpr float kTapSlack = 10;

/// Leads one finger at a time through the phases of a tool: it plays the tool's effects, feeds its
/// logic and tells the station. There is one for the whole program, which each station takes into
/// its scene in turn. It owns no tool.
class ToolManager : public engine::Node {
public:
    using Hook = std::function<void(Tool*)>;
    using Test = std::function<bool(Tool*)>;
    using Names = std::vector<std::string>;

    static ToolManager* getInstance();

    /// Joins a station's layer and listens for touches.
    void registerManager(engine::Node* node, int z);
    /// Creates the tool's logic and plays its default effect.
    void registerTool(Tool* tool);
    /// Leaves the station; with `all`, the registered tools are forgotten too.
    void clear(bool all);

    // A hook goes silent with the layer that the manager was in when it was set.

    void setToolBeginCallback(Hook hook) { hooks_.begin = guarded(std::move(hook)); }
    void setToolMoveCallback(Hook hook) { hooks_.move = guarded(std::move(hook)); }
    void setToolEndCallback(Hook hook) { hooks_.end = guarded(std::move(hook)); }
    void setToolClickCallback(Hook hook) { hooks_.click = guarded(std::move(hook)); }
    /// Whether a tool may be used; without a test, all may.
    void setTouchToolCallback(Test test);
    void setToolNotUseCallback(Hook hook) { hooks_.refused = guarded(std::move(hook)); }
    void clearToolfnCall() { hooks_ = {}; }

    // Each of these lists a class name, once, and answers its index.

    int addEffect(ToolPhase phase, const std::string& name);
    int addDefaultEffect(const std::string& name) { return addEffect(ToolPhase::Default, name); }
    int addBeforeEffect(const std::string& name) { return addEffect(ToolPhase::Before, name); }
    int addUsingEffect(const std::string& name) { return addEffect(ToolPhase::Using, name); }
    int addAfterEffect(const std::string& name) { return addEffect(ToolPhase::After, name); }
    int addClickEffect(const std::string& name) { return addEffect(ToolPhase::Click, name); }
    int addLogic(const std::string& name);

    const Names& getEffectNames(ToolPhase phase) const;
    const Names& getClickNames() const { return getEffectNames(ToolPhase::Click); }
    /// Runs a fresh instance of the effect named at that index, unless the tool is locked. Answers
    /// whether one ran.
    bool executeEffect(Tool* tool, int index, const Names& names, bool activeTouch);
    /// Likewise for the tool's own effect of a phase.
    bool playEffect(Tool* tool, ToolPhase phase, bool activeTouch);

    // The active tool is one that stays in the hand between touches: it gets those that hit no
    // tool.

    void enterActive(Tool* tool) { active_ = tool; }
    void exitActive() { active_ = nullptr; }
    bool isActive(const Tool* tool) const { return tool && active_ == tool; }

    /// The tool under the finger, or null.
    Tool* getCurrentTool() const { return grip_.tool; }
    /// Whether the touch on that tool has become a stroke.
    bool isInUse() const { return grip_.tool && grip_.inUse; }
    /// Takes the tool from the finger: its after effect plays, and it can be picked again at once.
    void toolExitUse();
    /// Ends the touch as a cancelled one, and sends the active tool home.
    void putToolsDown();

    // The road of a touch. The strip lies above the manager and passes its own touches on. Once a
    // finger has a tool, what the other fingers do is ignored.

    /// Answers whether a tool took the touch. On the strip, a refusal waits until the touch has
    /// proved not to be a swipe.
    bool touchBegan(const engine::Touch& touch, bool onStrip = false);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void touchCancelled(const engine::Touch& touch);
    /// The touch seems to be a swipe: holding no longer starts the use, though a move still does.
    void suspendTouch(const engine::Touch& touch);
    /// The touch was a swipe: the tool is let go, with no click.
    void abandonTouch(const engine::Touch& touch);
    /// The tools have moved under the finger; the one in use stays with it.
    void keepUnderFinger();

protected:
    void onExit() override;

private:
    struct Hooks {
        Hook begin, move, end, click, refused;
        Test mayUse;
    };
    /// A finger on a tool.
    struct Grip {
        engine::Weak<Tool> tool;
        int finger = 0;
        int restingZ = 0;
        float travelled = 0;
        /// The touch hit no tool and went to the active one.
        bool activeTouch = false;
        bool playedBefore = false;
        bool inUse = false;
    };

    ToolManager() = default;

    Hook guarded(Hook hook) const;
    Tool* findToolAt(engine::Vec2 point) const;
    /// The tool that this finger is on, which learns where the finger now is; else null.
    engine::Ref<Tool> track(const engine::Touch& touch);
    void beginUseByHolding();
    void beginUseByMoving(Tool& tool);
    bool startWork(Tool& tool);
    void endStroke(Tool& tool);
    void click(Tool& tool);
    void putBackUnused(Tool& tool);
    void endActiveTool();
    /// Ends the grip and puts its tool back among the others; answers the grip as it was.
    Grip letGo();
    void sendHome(Tool& tool, const Grip& grip);
    bool mayUse(Tool& tool) const;
    void refuse(Tool& tool);
    void tell(Hook hook, Tool& tool) const;

    std::vector<engine::Weak<Tool>> tools_;
    std::array<Names, kToolPhaseCount> effectNames_;
    Names logicNames_;
    Hooks hooks_;
    Grip grip_;
    engine::Weak<Tool> active_;
    int highestZ_ = 0;
};
