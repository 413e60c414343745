/*
 * Builds a tool from three stacked sprites, decides which points hit it, and works out where its
 * working points lie. Those are fractions of the use sprite's size, measured from the finger while
 * there is a touch and from the sprite's own place otherwise. `setLogic` and `setLogicData` may
 * come in either order, as the logic gets the data once both are there.
 */
#include "framework/tools/Tool.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr int kNormalZ = 10;
constexpr int kSelectZ = 20;
constexpr int kUseZ = 30;
/// Parts outside these z orders are scenery.
constexpr int kLowestTouchableZ = 0;
constexpr int kHighestTouchableZ = 999;
constexpr float kLiftedOrder = 1;

/// Tables fill the sprites that a tool has no use for with a transparent picture.
bool isBlank(const Sprite& sprite) {
    return !sprite.getTexture() || sprite.getTexture()->getCoverage().getBounds().isEmpty();
}

bool showsAt(const Sprite& sprite, Vec2 point) {
    return sprite.isVisible() && !isBlank(sprite) && sprite.boxContains(point);
}

}  // namespace

Tool* Tool::create(const std::string& defaultImg, const std::string& selectImg,
                   const std::string& useImg) {
    return createPooled<Tool>(defaultImg, selectImg, useImg);
}

bool Tool::init(const std::string& defaultImg, const std::string& selectImg,
                const std::string& useImg) {
    if (defaultImg.empty()) {
        logLine("normal image shold not be nullptr!");
        return false;
    }
    normal_ = addSprite(defaultImg, kNormalZ);
    select_ = addSprite(selectImg, kSelectZ);
    use_ = addSprite(useImg, kUseZ);
    select_->setVisible(false);
    use_->setVisible(false);

    setAnchor(kAnchorCentre);
    // Without a normal picture the tool takes the size of its use picture.
    setContentSize((normal_->getTexture() ? normal_ : use_)->getContentSize());
    for (const auto& sprite : getChildren()) sprite->setPosition(getContentSize().centre());
    saveOriginPos();
    return true;
}

Ref<Sprite> Tool::addSprite(const std::string& picture, int z) {
    Sprite* sprite = Sprite::create();
    if (!picture.empty()) sprite->setPicture(picture);
    addChild(sprite, z);
    return sprite;
}

void Tool::addSlefChild(Node* node, bool touchable) {
    // A node that is already a child is passed over, and `touchable` with it.
    if (!node || node->getParent() == this) return;
    addChild(node);
    if (touchable) touchableParts_.emplace_back(node);
}

// While the tool is held its use sprite doesn't count, since `followFinger` puts it under the
// finger, where it would be hit every time.
bool Tool::isHit(Vec2 point, bool held) const {
    const auto partIsHit = [point](const Node* part) {
        return part && part->isVisible() && part->getZ() >= kLowestTouchableZ &&
               part->getZ() <= kHighestTouchableZ && part->boxContains(point);
    };
    // The normal sprite marks the tool's place, whether it shows or not.
    return (normal_->getTexture() && normal_->boxContains(point)) || showsAt(*select_, point) ||
           (!held && showsAt(*use_, point)) || std::ranges::any_of(touchableParts_, partIsHit);
}

void Tool::saveOriginPos() {
    originDefault_ = normal_->getPosition();
    originSelect_ = select_->getPosition();
    originUse_ = use_->getPosition();
}

void Tool::stopToolAction() {
    stopAllActions();
    // Nodes added with `addSlefChild` keep their actions.
    for (Sprite* sprite : {normal_.get(), select_.get(), use_.get()}) sprite->stopAllActions();
}

Vec2 Tool::getResponsePointAt(Vec2 finger) const {
    return finger + getReach(responsePoint_);
}

Vec2 Tool::getWorldActionPoint() const {
    return getHoldingPlace() + getReach(actionPoint_);
}

Vec2 Tool::getHoldingPlace() const {
    return touch_ ? touch_->location : toWorld(use_->getPosition());
}

Vec2 Tool::getReach(Vec2 fractions) const {
    // The difference of two world points contains the sprite's scale and rotation but not its
    // place. For an upright, unscaled sprite of 100 by 80 with its anchor in the centre, the
    // fractions {0.5, 1} give {0, 40}, so a finger at {200, 300} works at {200, 340}.
    return use_->toWorld(use_->getContentSize().at(fractions)) - toWorld(use_->getPosition());
}

std::optional<Vec2> Tool::getFingerPlace() const {
    return touch_ ? std::optional(toLocal(touch_->location)) : std::nullopt;
}

void Tool::followFinger() {
    if (const auto place = getFingerPlace()) use_->setPosition(*place);
}

void Tool::setLogic(OperateLogic* logic, Node* layer) {
    logic_ = logic;
    if (!logic) return;
    // Comes before the data, as the logic needs its layer to make the trail.
    logic->attach(this, layer);
    if (hasData_) logic->setData(bean_);
}

void Tool::setLogicData(const ToolBean& data) {
    bean_ = data;
    hasData_ = true;
    if (logic_) logic_->setData(bean_);
}

void Tool::onExit() {
    // A tool taken away in the middle of a touch would otherwise leave its loop playing.
    if (logic_) logic_->stopLoopSound();
}

void Tool::drawTree(const DrawContext& own, const DrawContext& forChildren) {
    if (!lifted_) return Node::drawTree(own, forChildren);
    // The captured reference keeps the tool alive until the renderer makes the call, and the
    // contexts are copied for the same reason. Naming `Node::drawTree` avoids this override, which
    // would put the drawing off again.
    own.renderer.drawLater(kLiftedOrder, [self = Ref<Tool>(this), own, forChildren] {
        self->Node::drawTree(own, forChildren);
    });
}
