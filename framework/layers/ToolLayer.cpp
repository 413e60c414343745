/*
 * The three init functions meet in `finishInit`, which lets the subclass build its model only once
 * the base is ready. `loadTools` turns the rows of a table into tools on a strip and registers
 * them with the tool manager, and `onEnter` points that manager's callbacks at this layer's hooks.
 * The bone functions look their bone up through `findBone`, so a missing model is dealt with in
 * one place. Visibility is kept as the opacity of a bone's display, which the hiding, showing and
 * fading share.
 */
#include "framework/layers/ToolLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/painting/ScribbleNode.h"
#include "framework/tools/ToolManager.h"
#include "framework/tools/ToolTable.h"

using namespace engine;

bool ToolLayer::initWithCSBFile(const std::string& file) {
    return finishInit(StudioLayer::initWithCSBFile(file));
}

bool ToolLayer::initWithFile(const std::string& file) {
    return finishInit(StudioLayer::initWithFile(file));
}

bool ToolLayer::initWithNoFile() {
    return finishInit(WNLayer::init());
}

bool ToolLayer::finishInit(bool baseIsReady) {
    if (baseIsReady) setUpModel();
    return baseIsReady;
}

ToolPageControl* ToolLayer::loadTools(const std::string& table, float pageHeight,
                                      float marginBottom) {
    // The strip is made and stored before the table is read, so a table that fails still leaves a
    // usable, empty one.
    toolTable_ = table;
    toolStrip_ = ToolPageControl::create(pageHeight, marginBottom);
    toolStrip_->setPageChangeCallback(whileAlive(this, [this](int page) { pageChange(page); }));
    const Ref<CSVParse> rows = CSVParse::create(table);
    if (!rows) return toolStrip_;

    checkToolColumns(*rows, table);
    prepareToolPictures(*rows);
    // Row 0 is not read as a tool. A row that gives no tool is skipped and the rest still load.
    for (int row = 1; row < rows->getRows(); ++row) {
        Tool* tool = readTool(*rows, row);
        if (!tool) continue;
        // A row without a page gets the strip's page count as it stands at that moment, so the
        // result depends on the rows before it.
        toolStrip_->addTool(tool, readToolPage(*rows, row).value_or(toolStrip_->getPageCount()));
        // Set before the tool is registered and passed to `toolAdded`, so both get it with its
        // logic data. `model_` is passed as it is now: null if the table is loaded before
        // `initModel` has run.
        tool->setLogicData(readToolBean(*rows, row, model_));
        ToolManager::getInstance()->registerTool(tool);
        toolAdded(tool);
    }
    return toolStrip_;
}

void ToolLayer::listenToLogics() {
    // Drops the earlier subscriptions, so that a second call doesn't deliver each report twice.
    logicListeners_.clear();
    // The hooks are virtual, so calling through these member pointers reaches a subclass's
    // override.
    for (const auto& [event, hook] : {std::pair{kLogicDone, &ToolLayer::logicDone},
                                      std::pair{kLogicBegin, &ToolLayer::logicBegin},
                                      std::pair{kLogicMove, &ToolLayer::logicMove}}) {
        logicListeners_.push_back(subscribeToLogicEvent(event, std::bind_front(hook, this)));
    }
}

void ToolLayer::onEnter() {
    StudioLayer::onEnter();
    // The manager outlives this layer.
    const auto bound = [this](void (ToolLayer::*hook)(Tool*)) {
        return whileAlive(this, std::bind_front(hook, this));
    };
    ToolManager& manager = *ToolManager::getInstance();
    manager.setToolBeginCallback(bound(&ToolLayer::toolBegin));
    manager.setToolMoveCallback(bound(&ToolLayer::toolMove));
    manager.setToolEndCallback(bound(&ToolLayer::toolEnd));
    manager.setToolNotUseCallback(bound(&ToolLayer::toolCanNotUse));
    // This callback must answer even when the layer is gone: it then says true, as `touchTool`
    // does by default.
    manager.setTouchToolCallback(
        [self = Weak<ToolLayer>(this)](Tool* tool) { return !self || self->touchTool(tool); });
}

// `std::exchange` sets the flag and gives its old value in one step, so only the first lookup
// without a model is logged. The flag is mutable because the lookup is const. A bone missing from
// a model that exists is not logged here.
Bone* ToolLayer::findBone(const std::string& bone) const {
    if (model_) return model_->getBone(bone);
    // Asked for on every move of a tool.
    if (!std::exchange(toldOfNoModel_, true)) {
        logLine("模特未初始化...");
        if (!modelFile_.empty()) logLine("%s gave no model", modelFile_.c_str());
    }
    return nullptr;
}

Node* ToolLayer::findDisplay(const std::string& bone) const {
    const Bone* found = findBone(bone);
    return found ? found->getDisplay() : nullptr;
}

void ToolLayer::changeBoneSkin(const std::string& bone, const std::string& picture) {
    // The picture is loaded only once the bone is found.
    if (Bone* found = findBone(bone)) found->showPicture(SpriteFrame::load(picture));
}

bool ToolLayer::isBoneShow(const std::string& bone) const {
    const Bone* found = findBone(bone);
    // A missing bone counts as shown, but a bone that is there without a display does not. Any
    // opacity from 1 up is shown.
    return !found || (found->getDisplay() && found->getDisplay()->getOpacity() > 0);
}

void ToolLayer::hideBone(const std::string& bone) {
    if (Node* display = findDisplay(bone)) display->setOpacity(0);
}

void ToolLayer::showBone(const std::string& bone) {
    if (Node* display = findDisplay(bone)) display->setOpacity(kOpaque);
}

namespace {

/// Fades a shown display out after the wait; a painting darkens as it goes.
void fadeDisplayOut(Node& display, float wait, float seconds) {
    // A painting's actions go to its canvas's sprite, not to the node itself.
    if (const auto* painting = dynamic_cast<ScribbleNode*>(&display)) {
        animateDisplay(*painting->getCanvas()->getSprite(),
                       sequence(delay(wait), together(fadeOut(seconds), tintTo(seconds, kBlack))));
    } else {
        animateDisplay(display, sequence(delay(wait), fadeOut(seconds)));
    }
}

}  // namespace

void ToolLayer::fadeBoneSkinOut(const std::string& bone, float seconds) {
    Node* display = findDisplay(bone);
    // A display at opacity 0 is skipped, so no fade is started on what is already hidden.
    if (display && display->getOpacity() > 0) fadeDisplayOut(*display, 0, seconds);
}

void ToolLayer::fadeBoneSkinOver(const std::string& bone,
                                 std::initializer_list<const char*> replaced, float seconds) {
    const Bone* incoming = findBone(bone);
    std::vector<std::pair<Node*, bool>> going;
    bool anyAbove = false;
    for (const char* name : replaced) {
        const Bone* other = findBone(name);
        Node* display = other ? other->getDisplay() : nullptr;
        if (!display || display->getOpacity() == 0) continue;
        // Equal z counts as not above. Without an incoming bone everything counts as above, so the
        // old displays fade rather than vanish at the end.
        const bool above = !incoming || other->getZ() > incoming->getZ();
        going.emplace_back(display, above);
        anyAbove |= above;
    }
    // What lies above the incoming bone can only go once that is whole.
    const float coverSeconds = anyAbove ? seconds / 2 : seconds;
    // With 0.4 seconds and one display above, the incoming bone takes 0.2; the one above waits 0.2
    // and fades for 0.2. With none above, the incoming bone takes the full 0.4.
    fadeBoneSkinIn(bone, coverSeconds);
    for (const auto& [display, above] : going) {
        if (above) {
            fadeDisplayOut(*display, coverSeconds, seconds - coverSeconds);
        } else {
            // Waits out the whole time and then goes in a fade of no length, as by then the
            // incoming bone covers it.
            fadeDisplayOut(*display, seconds, 0);
        }
    }
}

void ToolLayer::fadeBoneSkinIn(const std::string& bone, float seconds) {
    Node* display = findDisplay(bone);
    // A painting gets no fade in and is left as it is.
    if (display && !dynamic_cast<ScribbleNode*>(display)) animateDisplay(*display, fadeIn(seconds));
}
