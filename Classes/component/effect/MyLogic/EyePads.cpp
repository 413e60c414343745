/*
 * Eye pads that move between a tool and a model's eyes. The default effect lays two pads on the
 * tool; picking up hides the touched one and shows the use sprite in its stead. When that sprite
 * is dragged over an empty eye, `touchMove` hands the picture to the eye's display. A tap on a
 * covered eye travels as a logic event to `maskClicked`, which sends the pad home through the
 * tool's after effect. Opacity 0 marks a pad or an eye as empty throughout, and the tool's name
 * says which pad is in play.
 */
#include "Classes/component/effect/MyLogic/EyePads.h"

#include "Classes/component/effect/EffectSteps.h"
#include "engine/core/Log.h"
#include "framework/tools/OperateLogic_rect.h"
#include "framework/tools/ToolManager.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;
using namespace effect_steps;

namespace {

constexpr int kTapNodeZ = 65534;
constexpr int kTapNodeTag = 10086;
constexpr float kReturnSeconds = 0.35f;
constexpr float kClearSeconds = 0.5f;
constexpr const char* kClosedEyes = "close_eye";

Vec2 worldCentreOf(const Node& node) {
    return node.toWorld(node.getContentSize().centre());
}

}  // namespace

void DefaultEyeMask_1::execute(Tool* tool, bool /*activeTouch*/) {
    // Transparent means that no pad is in the hand. The later `show` changes only visibility, so
    // the select sprite stays unseen and merely lends its picture to the pads.
    tool->getUseSprite()->setOpacity(0);
    tool->getSelectSprite()->setOpacity(0);
    for (const std::string name : {kLeftPad, kRightPad}) {
        Sprite* pad = Sprite::create(tool->getSelectSprite()->getFrame());
        if (!pad) continue;
        pad->setName(name);
        // One picture serves both sides; the right pad is its mirror image.
        pad->setFlippedX(name == kRightPad);
        addPad(*tool, *pad);
    }
    show(*tool, kNormal | kSelect);
    tool->saveOriginPos();
}

void UsingEyeMask_1::execute(Tool* tool, bool /*activeTouch*/) {
    const std::optional<Vec2> finger = tool->getFingerPlace();
    if (!finger) return;
    // The name outlasts this touch: `touchMove` passes it to the eye, and the after effect finds
    // the pad to bring back by it.
    tool->setName(isOnLeftHalf(*tool, *finger) ? kLeftPad : kRightPad);
    Node* pad = tool->getChildByName(tool->getName());

    // The last pad may still be on its way back, and must not count as being in the finger.
    Sprite* carried = tool->getUseSprite();
    carried->stopAllActions();
    carried->setOpacity(0);
    // An empty half gives nothing to carry. The use sprite then stays transparent, which keeps
    // `touchMove` from filling an eye.
    if (!pad || pad->getOpacity() == 0) return;

    // A fade-in from an earlier return may still be running and would make the pad show again.
    pad->stopAllActions();
    pad->setOpacity(0);
    carried->setVisible(true);
    carried->setOpacity(kOpaque);
    carried->setPosition(*finger);
}

void AfterEyeMask_1::execute(Tool* tool, bool /*activeTouch*/) {
    Sprite* carried = tool->getUseSprite();
    // The pad has gone to an eye, so its place on the tool must stay empty.
    if (carried->getOpacity() == 0) return;
    if (Node* pad = tool->getChildByName(tool->getName()); pad && !tool->getName().empty()) {
        pad->setVisible(true);
        pad->run(fadeIn(kReturnSeconds));
    }
    logLine("use sprite pos is %f", carried->getPosition().x);
    // The pad sinks straight down to height 0 in the tool's space while it fades: from (40, 300)
    // it goes to (40, 0). Only then, unseen, does it jump to its origin.
    carried->run(sequence(
        together(moveBy(kReturnSeconds, {0, -carried->getPosition().y}), fadeOut(kReturnSeconds)),
        call([tool, carried] { carried->setPosition(tool->getOriginUse()); })));
}

// The tap listeners read the eye names and tools without an instance, so these are shared by all
// logics of this class. They must be emptied here, or a later logic could not claim an eye. The
// tap nodes belong to the tool manager and would outlive this logic.
LogicEyeMask_1::~LogicEyeMask_1() {
    _leftBoneName = _rightBoneName = "";
    _leftBoundingBox = _rightBoundingBox = {};
    _leftTool = _rightTool = nullptr;
    while (Node* tapNode = ToolManager::getInstance()->getChildByTag(kTapNodeTag)) {
        tapNode->removeFromParent();
    }
}

void LogicEyeMask_1::dataRefresh() {
    OperateLogic::dataRefresh();
    if (getArmature()) {
        std::vector<std::string> names = splitBraced(getData().boneName);
        // A missing name becomes empty, and an empty name leaves its side unclaimed.
        names.resize(2);
        claimEye(names[0], true);
        claimEye(names[1], false);
    }
    if (!taps_) {
        taps_ =
            subscribeToLogicEvent(kEyeTapped, [this](const LogicData& tap) { maskClicked(tap); });
    }
}

// The first name claimed for a side stays, so a repeated refresh adds no second tap node. If the
// bone has no display, the box stays empty and `isInRect` passes over it.
void LogicEyeMask_1::claimEye(const std::string& name, bool isLeft) {
    std::string& claimed = isLeft ? _leftBoneName : _rightBoneName;
    if (!claimed.empty()) return;
    claimed = name;
    if (findDisplay(*this, name)) {
        (isLeft ? _leftBoundingBox : _rightBoundingBox) =
            getBoundingBox(*findBone(*this, name), isLeft);
    }
}

// Also creates the node that takes the taps. The box is in the tool manager's space and keeps the
// eye's place as of now. A display of 100 by 60 at bone scale 0.5 gives a box of 50 by 30 around
// its centre. The scale must be set before `registerEvent`, which keeps a copy of the box.
Rect LogicEyeMask_1::getBoundingBox(const Bone& bone, bool isLeft) {
    ToolManager* manager = ToolManager::getInstance();
    Node* tapNode = Node::create();
    tapNode->setAnchor(kAnchorCentre);
    tapNode->setPosition(manager->toLocal(worldCentreOf(*bone.getDisplay())));
    tapNode->setContentSize(bone.getDisplay()->getContentSize());
    tapNode->setScale(bone.getData().scale.x, bone.getData().scale.y);
    manager->addChild(tapNode, kTapNodeZ, kTapNodeTag);
    registerEvent(*tapNode, tapNode->getBoundingBox(), isLeft);
    return tapNode->getBoundingBox();
}

void LogicEyeMask_1::registerEvent(Node& node, const Rect& area, bool isLeft) {
    const auto isInside = [&node, area](const Touch& touch) {
        return area.contains(node.toParentSpace(touch.location));
    };
    // The finger must also lift inside the box, so sliding off cancels the tap. Tool and name are
    // read at that moment, so the event carries the tool that last filled the eye.
    const auto postTap = [isInside, isLeft](const Touch& touch) {
        if (!isInside(touch)) return;
        postLogicEvent(kEyeTapped, isLeft ? LogicData{_leftTool, _leftBoneName}
                                          : LogicData{_rightTool, _rightBoneName});
    };
    node.addTouchListener({.swallows = true, .onBegan = isInside, .onEnded = postTap});
}

std::string LogicEyeMask_1::isInRect(Vec2 point) {
    const Vec2 place = ToolManager::getInstance()->toLocal(point);
    const auto holds = [place](const Rect& box) { return !box.isEmpty() && box.contains(place); };
    // Where the boxes overlap, the left eye wins.
    if (holds(_leftBoundingBox)) return _leftBoneName;
    return holds(_rightBoundingBox) ? _rightBoneName : kNoRect;
}

void LogicEyeMask_1::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    Tool* tool = getTool();
    const std::string eyeName = isInRect(previous);
    Sprite* eye = findDisplay<Sprite>(*this, eyeName);
    // Only an empty eye takes a pad, and only from a hand that holds one. Clearing the use sprite
    // below makes further moves of the same touch stop here.
    if (!tool || !eye || eye->getOpacity() != 0 || tool->getUseSprite()->getOpacity() == 0) return;

    // The eye remembers which half of the tool its pad came from, so that `maskClicked` can return
    // it there.
    eye->setName(tool->getName());
    eye->setFrame(tool->getUseSprite()->getFrame());
    eye->setOpacity(kOpaque);
    tool->getUseSprite()->setOpacity(0);
    (eyeName == _leftBoneName ? _leftTool : _rightTool) = tool;
    report(kLogicDone, eyeName);
}

void LogicEyeMask_1::maskClicked(const LogicData& tap) {
    Tool* tool = tap.tool;
    Sprite* eye = findDisplay<Sprite>(*this, tap.boneName);
    // Emptying the eye below also stops a second handling of the same tap, should another logic
    // look at the same display.
    if (!tool || !eye || eye->getOpacity() != kOpaque) return;
    // The use sprite is taken while another finger carries a pad of this tool.
    ToolManager* manager = ToolManager::getInstance();
    if (manager->isInUse() && manager->getCurrentTool() == tool) return;

    eye->setOpacity(0);
    // Name, place and opacity must be set before the effect is played: `AfterEyeMask_1` finds the
    // pad by the name, starts from the place and does nothing at opacity 0.
    tool->setName(eye->getName());
    tool->getUseSprite()->stopAllActions();
    tool->getUseSprite()->setPosition(tool->toLocal(worldCentreOf(*eye)));
    tool->getUseSprite()->setOpacity(kOpaque);
    manager->playEffect(tool, ToolPhase::After, manager->isActive(tool));

    const Node* otherEye =
        findDisplay(*this, tap.boneName == _leftBoneName ? _rightBoneName : _leftBoneName);
    Node* lids = findDisplay(*this, kClosedEyes);
    // The closed lids go only when the other eye is empty too; one remaining pad keeps them shut.
    if (lids && otherEye && otherEye->getOpacity() == 0) lids->setOpacity(0);
}

// Fades the pads off both eyes and puts both back on this logic's tool at once. Eyes that are not
// fully opaque are left as they are.
void LogicEyeMask_1::clearResults() {
    for (const std::string& name : {_leftBoneName, _rightBoneName}) {
        Node* eye = findDisplay(*this, name);
        if (eye && eye->getOpacity() == kOpaque) animateDisplay(*eye, fadeOut(kClearSeconds));
    }
    for (const char* name : {kLeftPad, kRightPad}) {
        if (Node* pad = getTool() ? getTool()->getChildByName(name) : nullptr) {
            pad->setOpacity(kOpaque);
            pad->setVisible(true);
        }
    }
}
