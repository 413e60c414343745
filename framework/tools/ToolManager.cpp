/*
 * Turns raw touches into a tool's life in the hand: picked up, then either clicked or worked with
 * as a stroke, then sent home. One grip records the finger, the tool and how far the touch has
 * got; a move beyond the tap slack or a short hold turns it into a stroke. Effects, logic and
 * hooks may call back in here and end the use themselves, so the grip is emptied before the
 * closing calls and checked again after the opening ones. Touches count only after the manager has
 * joined a layer, and tools can be registered only then.
 */
#include "framework/tools/ToolManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "framework/tools/Effect.h"

using namespace engine;

namespace {

constexpr float kHoldSeconds = 0.3f;
constexpr const char* kHoldKey = "hold";

// Names are only ever appended, so an index once handed to a tool keeps its meaning.
int indexOf(ToolManager::Names& names, const std::string& name) {
    if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    return static_cast<int>(std::ranges::find(names, name) - names.begin());
}

bool isListed(const ToolManager::Names& names, int index) {
    return index >= 0 && index < std::ssize(names);
}

/// The tool's logic, unless an effect has locked the tool.
OperateLogic* freeLogic(const Tool& tool) {
    return tool.isActionLock() ? nullptr : tool.getLogic();
}

}  // namespace

// The reference is held for good on the heap, so the manager outlives each layer it leaves and
// isn't destroyed with the statics at exit.
ToolManager* ToolManager::getInstance() {
    static const auto& instance = *new Ref<ToolManager>(new ToolManager);
    return instance;
}

void ToolManager::registerManager(Node* node, int z) {
    if (!node || !expect(!getParent(), "ToolManager 已注册,要重新注册请先调用clear()")) return;
    // Listeners can be left over if the manager lost its parent without `clear()`; a touch would
    // then be handled twice.
    removeAllTouchListeners();
    node->addChild(this, z);
    addTouchListener({.swallows = true,
                      .onBegan = [this](const Touch& touch) { return touchBegan(touch); },
                      .onMoved = [this](const Touch& touch) { touchMoved(touch); },
                      .onEnded = [this](const Touch& touch) { touchEnded(touch); },
                      .onCancelled = [this](const Touch& touch) { touchCancelled(touch); }});
}

void ToolManager::registerTool(Tool* tool) {
    if (!getParent()) return logLine("ToolManager 未注册...");
    if (!tool || std::ranges::find(tools_, tool, &Weak<Tool>::get) != tools_.end()) return;
    tools_.emplace_back(tool);
    highestZ_ = std::max(highestZ_, tool->getZ());

    // A tool whose code is still `kNone` (-1) fails this test and simply gets no logic.
    if (isListed(logicNames_, tool->getLogicCode())) {
        const std::string& name = logicNames_[tool->getLogicCode()];
        tool->setLogic(RuntimeFactory::getInstance()->create<OperateLogic>(name), getParent());
    }
    playEffect(tool, ToolPhase::Default, false);
}

// The class names and the hooks stay even with `all`, so indices given out earlier remain valid.
void ToolManager::clear(bool all) {
    removeAllTouchListeners();
    removeFromParent();
    active_ = nullptr;
    if (!all) return;
    tools_.clear();
    highestZ_ = 0;
    removeAllChildren();
}

void ToolManager::onExit() {
    // The station is going, so neither it nor the logic hears that the touch has ended.
    if (const Ref<Tool> tool = grip_.tool.get()) {
        // The qualified call runs the base class's `touchEnd` and bypasses any override.
        if (tool->getLogic()) tool->getLogic()->OperateLogic::touchEnd({});
        const Grip grip = letGo();
        playEffect(tool, ToolPhase::After, grip.activeTouch);
        tool->setCurrentTouch({});
    }
}

ToolManager::Hook ToolManager::guarded(Hook hook) const {
    return hook && getParent() ? whileAlive(getParent(), std::move(hook)) : hook;
}

// Unlike the other hooks, a test must give an answer: once its layer is gone, it allows every
// tool.
void ToolManager::setTouchToolCallback(Test test) {
    hooks_.mayUse = test;
    if (!test || !getParent()) return;
    hooks_.mayUse = [layer = Weak<Node>(getParent()), test](Tool* tool) {
        return !layer || test(tool);
    };
}

int ToolManager::addEffect(ToolPhase phase, const std::string& name) {
    return indexOf(effectNames_[static_cast<std::size_t>(phase)], name);
}

int ToolManager::addLogic(const std::string& name) {
    return indexOf(logicNames_, name);
}

const ToolManager::Names& ToolManager::getEffectNames(ToolPhase phase) const {
    return effectNames_[static_cast<std::size_t>(phase)];
}

// The click list is recognised by its address, so callers must pass the list from
// `getClickNames()` and not a copy.
bool ToolManager::executeEffect(Tool* tool, int index, const Names& names, bool activeTouch) {
    if (!tool || tool->isActionLock()) return false;
    // A second finger that picks an item must not make the tool hop out of the first.
    if (&names == &getClickNames() && isInUse() && grip_.tool == tool) return false;

    if (!isListed(names, index)) {
        logLine("无效的效果下标:%d", index);
    } else if (names[index] == kNoClass) {
        logLine("无效果");
    } else if (auto* effect = RuntimeFactory::getInstance()->create<Effect>(names[index])) {
        effect->execute(tool, activeTouch);
        return true;
    } else {
        // The table that names it is told as it is read.
        logOncePer(director().getRunningScene(),
                   format("没有找到名为%s的效果", names[index].c_str()));
    }
    return false;
}

bool ToolManager::playEffect(Tool* tool, ToolPhase phase, bool activeTouch) {
    return tool && executeEffect(tool, tool->getState(phase), getEffectNames(phase), activeTouch);
}

// Where tools overlap, the one registered first wins, whatever its z. For the active tool the use
// sprite is left out, or it would catch touches meant for its neighbours.
Tool* ToolManager::findToolAt(Vec2 point) const {
    for (Tool* tool : tools_) {
        if (tool && tool->isOffered() && !tool->isActionLock() && tool->isRunning() &&
            tool->isShown() && tool->isHit(point, isActive(tool))) {
            return tool;
        }
    }
    return nullptr;
}

bool ToolManager::touchBegan(const Touch& touch, bool onStrip) {
    if (grip_.tool || !isRunning()) return false;
    const Ref<Tool> hit = findToolAt(touch.location);
    // Touching another tool sends the active one home first; a touch on no tool goes to the active
    // one.
    if (hit && !isActive(hit)) endActiveTool();
    const Ref<Tool> tool = hit ? hit.get() : active_.get();
    if (!tool || tool->isActionLock()) return false;

    // The z is noted before the tool is raised: with a highest z of 5, a tool resting at 2 is held
    // at 6 and goes back to 2 in `letGo`.
    grip_ = {.tool = tool, .finger = touch.id, .restingZ = tool->getZ(), .activeTouch = !hit};
    tool->setCurrentTouch(touch);
    tool->setZ(highestZ_ + 1);
    if (mayUse(*tool)) {
        grip_.playedBefore = playEffect(tool, ToolPhase::Before, grip_.activeTouch);
        scheduleOnce(kHoldKey, kHoldSeconds, [this](float) { beginUseByHolding(); });
    } else if (!onStrip) {
        refuse(*tool);
    }
    return true;
}

// The touch is stored even while the tool is locked, so its finger place stays current. The
// returned `Ref` keeps the tool alive through callbacks that may drop it.
Ref<Tool> ToolManager::track(const Touch& touch) {
    if (!grip_.tool || grip_.finger != touch.id) return nullptr;
    grip_.tool->setCurrentTouch(touch);
    return grip_.tool.get();
}

void ToolManager::touchMoved(const Touch& touch) {
    const Ref<Tool> tool = track(touch);
    if (!tool || tool->isActionLock()) return;
    if (!grip_.inUse) {
        // Lengths add up whatever their direction: moves of 4, 4 and 3 points make 11, which
        // passes the slack of 10 even if the finger is back where it began.
        grip_.travelled += touch.delta().length();
        if (grip_.travelled > kTapSlack) beginUseByMoving(*tool);
        return;
    }
    tool->followFinger();
    if (OperateLogic* logic = tool->getLogic()) {
        // The logic gets the stretch between the last two finger places, both shifted to the
        // response point. It may end the use, hence the check before the hook.
        logic->touchMove(tool->getResponsePointAt(touch.previous), tool->getWorldResponsePoint());
    }
    if (isInUse()) tell(hooks_.move, *tool);
}

// The test isn't asked here, since the timer is only started once `mayUse` has agreed. The effect
// comes before the hook, the reverse of `beginUseByMoving`.
void ToolManager::beginUseByHolding() {
    const Ref<Tool> tool = grip_.tool.get();
    if (!tool || tool->isActionLock() || !startWork(*tool)) return;
    playEffect(tool, ToolPhase::Using, grip_.activeTouch);
    tell(hooks_.begin, *tool);
}

void ToolManager::beginUseByMoving(Tool& tool) {
    // Asked again because a touch on the strip was let through without a refusal.
    if (!mayUse(tool)) return refuse(tool);
    if (!startWork(tool)) return;
    tell(hooks_.begin, tool);
    if (isInUse()) playEffect(&tool, ToolPhase::Using, grip_.activeTouch);
}

/// False when a listener to the logic has taken the tool away again.
bool ToolManager::startWork(Tool& tool) {
    // Without this, a stroke begun by moving would be begun a second time when the hold timer
    // fires.
    unschedule(kHoldKey);
    grip_.inUse = true;
    tool.setLifted(true);
    if (OperateLogic* logic = tool.getLogic()) logic->touchDown(tool.getWorldResponsePoint());
    return isInUse();
}

void ToolManager::touchEnded(const Touch& touch) {
    if (const Ref<Tool> tool = track(touch)) grip_.inUse ? endStroke(*tool) : click(*tool);
}

// A cancelled touch never clicks. If it hadn't become a stroke, the logic hears nothing, but the
// after effect and the end hook still follow.
void ToolManager::touchCancelled(const Touch& touch) {
    if (const Ref<Tool> tool = track(touch)) endStroke(*tool);
}

void ToolManager::endStroke(Tool& tool) {
    sendHome(tool, letGo());
    tell(hooks_.end, tool);
}

void ToolManager::click(Tool& tool) {
    if (!mayUse(tool)) return refuse(tool);
    // The grip goes first, so the callbacks find no tool in the hand; the touch is cleared last,
    // since the response point and the effect can depend on it.
    const Grip grip = letGo();
    if (OperateLogic* logic = freeLogic(tool)) logic->touchClick(tool.getWorldResponsePoint());
    tell(hooks_.click, tool);
    playEffect(&tool, ToolPhase::Click, grip.activeTouch);
    tool.setCurrentTouch({});
}

void ToolManager::suspendTouch(const Touch& touch) {
    if (!track(touch)) return;
    unschedule(kHoldKey);
    // The slack is used up, not exceeded: the next move of any length, say 0.5, makes 10.5 and
    // starts the use.
    grip_.travelled = kTapSlack;
}

void ToolManager::abandonTouch(const Touch& touch) {
    if (const Ref<Tool> tool = track(touch)) putBackUnused(*tool);
}

void ToolManager::putBackUnused(Tool& tool) {
    const Grip grip = letGo();
    // The after effect is needed only to undo a before effect; otherwise the tool never left its
    // place.
    if (grip.playedBefore) sendHome(tool, grip);
    tool.setCurrentTouch({});
}

void ToolManager::keepUnderFinger() {
    if (isInUse() && !grip_.tool->isActionLock()) grip_.tool->followFinger();
}

void ToolManager::toolExitUse() {
    const Ref<Tool> tool = grip_.tool.get();
    if (!tool) return;
    sendHome(*tool, letGo());
    // Unlocked last, because the after effect may itself have locked the tool. The end hook isn't
    // told on this path.
    tool->setActionLock(false);
}

void ToolManager::putToolsDown() {
    if (const Ref<Tool> tool = grip_.tool.get())
        grip_.inUse ? endStroke(*tool) : putBackUnused(*tool);
    endActiveTool();
}

void ToolManager::endActiveTool() {
    // Cleared before the logic and the effect run, so a call back into here finds no active tool
    // to end twice.
    const Ref<Tool> tool = std::exchange(active_, nullptr).get();
    if (!tool) return;
    if (OperateLogic* logic = freeLogic(*tool)) logic->touchEnd(tool->getWorldResponsePoint());
    playEffect(tool, ToolPhase::After, false);
}

// Callers need the returned copy, since `grip_` is already empty when they ask whether there was a
// stroke.
ToolManager::Grip ToolManager::letGo() {
    unschedule(kHoldKey);
    if (grip_.tool) {
        grip_.tool->setZ(grip_.restingZ);
        grip_.tool->setLifted(false);
    }
    return std::exchange(grip_, {});
}

// Expects the grip to be released already. The touch is cleared last, as the logic's end point is
// taken from the finger.
void ToolManager::sendHome(Tool& tool, const Grip& grip) {
    if (grip.inUse) {
        // A stroke is always brought to its end, whatever has locked the tool meanwhile.
        tool.setActionLock(false);
        if (OperateLogic* logic = tool.getLogic()) {
            logic->touchEnd(tool.getWorldResponsePoint());
            logic->stopLoopSound();
        }
    }
    playEffect(&tool, ToolPhase::After, grip.activeTouch);
    tool.setCurrentTouch({});
}

bool ToolManager::mayUse(Tool& tool) const {
    // The test is called through a copy, so it may replace or clear the hooks while it runs.
    return !hooks_.mayUse || Test(hooks_.mayUse)(&tool);
}

void ToolManager::refuse(Tool& tool) {
    // The hook still finds the tool in the grip; if it takes the tool away itself, `toolExitUse`
    // has nothing left to do.
    tell(hooks_.refused, tool);
    toolExitUse();
}

/// The hook is a copy, so that it may replace itself.
void ToolManager::tell(Hook hook, Tool& tool) const {
    if (hook && getParent()) hook(&tool);
}
