/*
 * Keeps a list of world rectangles and tells the derived class, through `reportRect`, how the
 * sprite's judged point moves among them. The derived class calls `checkRectsAfterMove` after a
 * move and `checkDrop` at the end of a touch. Lookups go through `findRect`, so the earliest
 * rectangle in the list wins where several match.
 */
#include "Classes/component/helper/ResponseSprite.h"

#include "engine/armature/Bone.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

/// Unlike the world box, this starts at the node's own origin for an armature too.
Rect worldRectOf(const Node& node) {
    return node.getWorldTransform().apply(Rect{{}, node.getContentSize()});
}

}  // namespace

bool ResponseSprite::add(const Target& target) {
    if (isContainRect(target.rect)) return false;
    targets_.push_back(target);
    return true;
}

void ResponseSprite::addResponseRect(const Rect& rect) {
    if (!add({rect})) logLine("This rect is already exist. Please do not add it again!");
}

void ResponseSprite::addResponseRectByNode(Node* node) {
    // The rectangle is a snapshot: it does not follow the node when that moves later.
    if (node) add({worldRectOf(*node), node});
}

void ResponseSprite::addResponseRectByBone(const Bone* bone) {
    const Node* display = bone ? bone->getDisplay() : nullptr;
    if (!display) return;
    const Vec2 corner = display->toWorld({});
    add({Rect::between(corner, corner + display->getContentSize().at(bone->getData().scale))});
}

void ResponseSprite::removeRectById(int id) {
    if (hasId(id)) targets_.erase(targets_.begin() + id);
}

Node* ResponseSprite::getRectNodeById(int id) const {
    return hasId(id) ? targets_[id].node.get() : nullptr;
}

void ResponseSprite::removeRectNodeById(int id) {
    // The rectangle itself stays, so no id changes.
    if (hasId(id)) targets_[id].node = nullptr;
}

int ResponseSprite::findRect(const std::function<bool(const Rect&)>& matches) const {
    const auto found = std::ranges::find_if(targets_, matches, &Target::rect);
    return found == targets_.end() ? kNoRect : static_cast<int>(found - targets_.begin());
}

int ResponseSprite::isInRect(Vec2 point) const {
    return findRect([point](const Rect& rect) { return rect.contains(point); });
}

bool ResponseSprite::isContainRect(const Rect& rect) const {
    return findRect([&](const Rect& other) { return other == rect; }) != kNoRect;
}

Vec2 ResponseSprite::getJudgePosition() const {
    // At (100, 50) with size 40 by 20, anchor (0.5, 0.5) and response point (0.5, 0), the offset
    // is (0, -10). A parent origin of (10, 0) then gives (110, 40).
    return getPosition() + getContentSize().at(responsePoint_ - getAnchor()) + parentOrigin_;
}

void ResponseSprite::onEnter() {
    if (getParent()) parentOrigin_ = worldRectOf(*getParent()).origin;
}

void ResponseSprite::follow(const Touch& touch) {
    drag(*this, toParentSpace(touch.previous), touch.delta());
}

void ResponseSprite::checkRectsAfterMove() {
    if (!hasRectCallback()) return;
    int id = isInRect(getJudgePosition());
    if (id == kNoRect) {
        // Sliding straight from rectangle 0 into 1 gives neither `LEAVE` nor `ENTER`: `INSIDE`
        // goes on with 1, and the `LEAVE` at the end names 0.
        if (const auto left = std::exchange(entered_, std::nullopt)) reportRect(*left, LEAVE);
        return;
    }
    if (!entered_) {
        entered_ = id;
        reportRect(id, ENTER);
        // The callback may have moved the sprite or changed the list.
        id = isInRect(getJudgePosition());
        if (id == kNoRect) return;
    }
    reportRect(id, INSIDE);
    // With a response count of 2, the first two moves stop here and the third gives `RESPONSE`;
    // with 0, each `INSIDE` is followed by one.
    if (movesInside_++ < responseCount_) return;
    movesInside_ = 0;
    reportRect(id, RESPONSE);
}

void ResponseSprite::checkDrop() {
    if (const int id = isInRect(getJudgePosition()); id != kNoRect) reportRect(id, DROP);
}
