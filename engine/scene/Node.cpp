/*
 * Maintains the scene tree, passes life-cycle notices down it and draws it. `children_` stays
 * sorted by z, so drawing and visiting can split it at zero, with the node itself in between. A
 * node hangs from its parent or, failing that, from the host it is mounted on, and its world
 * transform and visibility follow that holder. `running_` and `enterFinished_` are set before any
 * hook runs, which lets `addChild` bring late arrivals to the same stage.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionRunner.h"

namespace engine {
namespace {

constexpr const char* kUpdateKey = "engine.update";

}  // namespace

Node* Node::create() {
    return pooled(new Node);
}

Node::~Node() {
    // A child that is held elsewhere outlives this node, and its bare `parent_` pointer would
    // dangle.
    for (const auto& child : children_) child->parent_ = nullptr;
    removeAllTouchListeners();
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || !expect(!child->parent_, "the node already has a parent")) return;
    // The hooks called below may remove the child again, so a reference is kept until they are
    // done.
    const Ref<Node> held = child;
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    insertByZ(child);
    // During a fade this node is running but not finished, so the child is only entered now and
    // hears `finishEnter` along with the rest of the scene.
    if (running_) child->enter();
    if (enterFinished_) child->finishEnter();
}

void Node::insertByZ(Ref<Node> child) {
    // The upper bound lies past all equal values: with z orders -1, 0, 0, 2, a new 0 goes in at
    // index 3.
    const auto place =
        std::ranges::upper_bound(children_, child->z_, {}, [](const auto& n) { return n->z_; });
    children_.insert(place, std::move(child));
}

void Node::removeChild(Node* child, bool withCleanup) {
    if (!child || child->parent_ != this) return;
    // The list may hold the last reference, and the child's own code may be what called for the
    // removal.
    keepForThisStep(child);
    // Exited while still attached, so that `onExit` can still reach the parent.
    child->exit();
    if (withCleanup) child->cleanup();
    // Its exit hook may already have moved it.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    std::erase(children_, child);
}

void Node::removeFromParent(bool withCleanup) {
    if (parent_) parent_->removeChild(this, withCleanup);
}

void Node::removeAllChildren() {
    for (const auto& child : std::vector(children_)) removeChild(child);
}

Node* Node::getChildByTag(int tag) const {
    const auto child = std::ranges::find(children_, tag, [](const auto& n) { return n->tag_; });
    return child == children_.end() ? nullptr : child->get();
}

Node* Node::getChildByName(std::string_view name) const {
    const auto child =
        std::ranges::find_if(children_, [name](const auto& n) { return n->name_ == name; });
    return child == children_.end() ? nullptr : child->get();
}

Node* Node::findDescendantIf(const std::function<bool(Node&)>& matches) const {
    for (const auto& child : children_) {
        if (matches(*child)) return child;
        if (Node* found = child->findDescendantIf(matches)) return found;
    }
    return nullptr;
}

// Follows the order of `drawTree`, but takes no account of global z. It walks the live list, not a
// copy.
void Node::forEachInDrawOrder(const std::function<void(Node&)>& visitor) {
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->z_ < 0; ++child) {
        (*child)->forEachInDrawOrder(visitor);
    }
    visitor(*this);
    if (mounted_) mounted_->forEachInDrawOrder(visitor);
    for (; child != children_.end(); ++child) (*child)->forEachInDrawOrder(visitor);
}

bool Node::isWithin(const Node* root) const {
    return this == root || (getHolder() && getHolder()->isWithin(root));
}

void Node::mount(Node* display) {
    // The old display may have been mounted on another node since, and then its `host_` must be
    // left alone.
    if (mounted_ && mounted_->host_ == this) mounted_->host_ = nullptr;
    if (mounted_ != display) keepForThisStep(mounted_);
    mounted_ = display;
    if (display) display->host_ = this;
}

void Node::setZ(int z) {
    if (z == z_) return;
    z_ = z;
    // Moving to a new z also puts the node in front of the siblings already there.
    bringToFront();
}

void Node::bringToFront() {
    if (!parent_) return;
    // Erasing it from the parent's list could otherwise free the node before it is put back.
    Ref<Node> held = this;
    std::erase(parent_->children_, this);
    parent_->insertByZ(std::move(held));
}

Transform Node::getTransform() const {
    const Vec2 pivot = getAnchorInPoints();
    // For a size of 100 by 50, a centred anchor and position (10, 20), the pivot is (50, 25). It
    // lands on (10, 20), or on (60, 45) when the anchor is ignored, which puts the unscaled,
    // unturned corner at (10, 20).
    return Transform::posed(ignoresAnchor_ ? position_ + pivot : position_, rotation_, scale_) *
           Transform::moved(-pivot);
}

Transform Node::getWorldTransform() const {
    return getHolder() ? getHolder()->getWorldTransform() * getTransform() : getTransform();
}

Vec2 Node::toParentSpace(Vec2 worldPoint) const {
    return getHolder() ? getHolder()->toLocal(worldPoint) : worldPoint;
}

bool Node::boxContains(Vec2 worldPoint) const {
    return getBoundingBox().contains(toParentSpace(worldPoint));
}

bool Node::isShown() const {
    return visible_ && (!getHolder() || getHolder()->isShown());
}

void Node::run(ActionPtr action, int tag) {
    actionRunner().add(*this, std::move(action), tag);
}
void Node::stopAllActions() {
    actionRunner().stop(*this, std::nullopt);
}
void Node::stopAction(int tag) {
    actionRunner().stop(*this, tag);
}
bool Node::hasAction(int tag) const {
    return actionRunner().has(*this, tag);
}
bool Node::hasActions() const {
    return actionRunner().has(*this, std::nullopt);
}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> callback) {
    scheduler().schedule(this, key, interval, std::move(callback));
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void(float)> callback) {
    scheduler().scheduleOnce(this, key, delay, std::move(callback));
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, 0, [this](float seconds) { update(seconds); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

TouchListener* Node::addTouchListener(TouchHandlers handlers) {
    return touchListeners_.emplace_back(make<TouchListener>(std::move(handlers)));
}

void Node::removeAllTouchListeners() {
    for (const auto& listener : std::exchange(touchListeners_, {})) listener->remove();
}

void Node::tellChildren(void (Node::*notification)()) {
    // A hook may add or remove its siblings.
    for (const auto& child : std::vector(children_)) {
        // The copy keeps removed siblings alive, and this test skips them. Added ones are not in
        // the copy; `addChild` has already entered them if need be.
        if (child->parent_ == this) (child.get()->*notification)();
    }
}

void Node::enter() {
    if (std::exchange(running_, true)) return;
    tellChildren(&Node::enter);
    onEnter();
}

void Node::finishEnter() {
    // Without a preceding `enter` this does nothing, and it tells the node once for each time it
    // is entered.
    if (!running_ || std::exchange(enterFinished_, true)) return;
    tellChildren(&Node::finishEnter);
    onEnterFinished();
}

// No flag guards this: a scene still fading out when another change arrives is told again.
void Node::startExit() {
    onExitStarted();
    tellChildren(&Node::startExit);
}

void Node::exit() {
    if (!std::exchange(running_, false)) return;
    // Reset so that a scene that comes back from the stack hears `finishEnter` again.
    enterFinished_ = false;
    onExit();
    tellChildren(&Node::exit);
}

void Node::cleanup() {
    stopAllActions();
    scheduler().unscheduleAll(this);
    tellChildren(&Node::cleanup);
    // Entering and exiting pass the mounted node by, but clean-up reaches it, as long as this node
    // is still its host.
    if (mounted_ && mounted_->host_ == this) mounted_->cleanup();
}

void Node::render(const DrawContext& parent) {
    // At zero opacity the whole subtree is skipped only if opacity cascades; otherwise the
    // children are still drawn and `drawSelf` leaves out just this node.
    if (!visible_ || (cascadesOpacity_ && getOpacity() == 0)) return;
    const DrawContext own{parent.renderer, parent.transform * getTransform(),
                          parent.opacity * getOpacity() / kOpaque};
    // Under a parent at 0.5, a node at half opacity draws itself at 0.25; its children get 0.25 if
    // it cascades and 0.5 if not.
    drawTree(own, {own.renderer, own.transform, cascadesOpacity_ ? own.opacity : parent.opacity});
}

void Node::drawTree(const DrawContext& own, const DrawContext& forChildren) {
    // By index: a child that lays itself out while it is drawn may change this list.
    std::size_t next = 0;
    for (; next < children_.size() && children_[next]->z_ < 0; ++next) {
        children_[next]->render(forChildren);
    }
    drawSelf(own);
    // The mounted node lies over this node's own content and under the children whose z is zero or
    // more.
    if (mounted_) mounted_->render(forChildren);
    for (; next < children_.size(); ++next) children_[next]->render(forChildren);
}

void Node::drawSelf(const DrawContext& context) {
    if (context.opacity <= 0) return;
    if (globalZ_ <= 0) return draw(context);
    // The node is held and the context copied, since the drawing may run after `render` has
    // returned.
    context.renderer.drawLater(globalZ_,
                               [self = Ref<Node>(this), context] { self->draw(context); });
}

}  // namespace engine
