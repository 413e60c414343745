#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Touch.h"
#include "engine/math/Color.h"
#include "engine/math/Transform.h"
#include "engine/scene/Action.h"

namespace engine {

class Renderer;

inline constexpr int kNoTag = -1;

/// What a node is drawn with: the map from its space to the target's, and its opacity from 0 to 1
/// with that of its ancestors counted in.
struct DrawContext {
    Renderer& renderer;
    Transform transform;
    float opacity = 1;
};

/// A place in the scene graph: it has a pose, owns its children, and runs actions and timers while
/// it is part of the running scene. A node's own space has its origin at the bottom left of its
/// content box; the anchor is the point of that box which stands at the node's position.
class Node : public Object {
public:
    static Node* create();
    ~Node() override;

    // The tree. Children with a negative z are drawn before their parent; equal z orders keep the
    // order in which they were given. A removed node lives at least to the end of the step.

    /// A null child is ignored, so that a missing picture needs no test at every call.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    /// With clean-up, the actions and timers of the child and its descendants are dropped.
    virtual void removeChild(Node* child, bool withCleanup = true);
    void removeFromParent(bool withCleanup = true);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    /// In drawing order.
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    /// The first descendant, depth first, of that name and type.
    template <class T = Node>
    T* findDescendant(std::string_view name) const {
        return static_cast<T*>(findDescendantIf([name](Node& node) {
            return node.name_ == name &&
                   (std::same_as<T, Node> || dynamic_cast<T*>(&node) != nullptr);
        }));
    }
    Node* findDescendantIf(const std::function<bool(Node&)>& matches) const;
    /// This node, what is mounted on it and all below, bottommost first; hidden ones too. The
    /// visitor must leave the tree as it is.
    void forEachInDrawOrder(const std::function<void(Node&)>& visitor);
    /// Whether this node is `root` or is drawn as part of it.
    bool isWithin(const Node* root) const;

    /// Draws `display` in this node's space without making it a child: it is not entered with this
    /// node, and may be mounted elsewhere later. Null takes it off.
    void mount(Node* display);
    Node* getMounted() const { return mounted_; }
    /// The node that this one is mounted on.
    Node* getHost() const { return host_; }

    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZ() const { return z_; }
    void setZ(int z);
    /// Puts the node in front of its siblings of the same z.
    void bringToFront();
    /// Above nought, the node itself (not its children) is drawn after, and hears touches before,
    /// every node with a lower global z, wherever it stands in the tree.
    float getGlobalZ() const { return globalZ_; }
    void setGlobalZ(float z) { globalZ_ = z; }

    // The pose.

    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    /// Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getScale() const { return scale_.x; }
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScale(float x, float y) { scale_ = {x, y}; }
    void setScaleX(float x) { scale_.x = x; }
    /// Fractions of the content size; (0, 0) unless the class says otherwise.
    Vec2 getAnchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    Vec2 getAnchorInPoints() const { return size_.at(anchor_); }
    /// When set, the position places the bottom left corner and the anchor is only the pivot.
    bool ignoresAnchorForPosition() const { return ignoresAnchor_; }
    void setIgnoreAnchorForPosition(bool ignores) { ignoresAnchor_ = ignores; }
    Size getContentSize() const { return size_; }
    virtual void setContentSize(Size size) { size_ = size; }

    /// From this node's space to its parent's.
    virtual Transform getTransform() const;
    Transform getWorldTransform() const;
    Vec2 toWorld(Vec2 point) const { return getWorldTransform().apply(point); }
    Vec2 toLocal(Vec2 worldPoint) const { return getWorldTransform().inverse().apply(worldPoint); }
    /// A world point in the space that this node's position is given in.
    Vec2 toParentSpace(Vec2 worldPoint) const;
    /// Where the content lies in this node's own space.
    virtual Rect getContentBox() const { return {{}, size_}; }
    /// The upright box round the content, in the parent's space.
    Rect getBoundingBox() const { return getTransform().apply(getContentBox()); }
    Rect getWorldBox() const { return getWorldTransform().apply(getContentBox()); }
    /// Whether the bounding box holds a world point, edges included.
    bool boxContains(Vec2 worldPoint) const;

    // The look.

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Whether this node and all above it are visible.
    bool isShown() const;
    virtual std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    /// Whether this node's opacity also fades what it holds; on unless the class says otherwise.
    void setCascadeOpacity(bool cascades) { cascadesOpacity_ = cascades; }
    /// The tint of this node alone.
    virtual Rgb getColor() const { return color_; }
    virtual void setColor(Rgb color) { color_ = color; }

    // Actions and timers. They advance only while the node is running.

    void run(ActionPtr action, int tag = kNoTag);
    void stopAllActions();
    void stopAction(int tag);
    bool hasAction(int tag) const;
    bool hasActions() const;
    /// See `Scheduler`.
    void schedule(const std::string& key, float interval, std::function<void(float)> callback);
    void scheduleOnce(const std::string& key, float delay, std::function<void(float)> callback);
    void unschedule(const std::string& key);
    /// Has `update` called every step.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*seconds*/) {}

    // Touches. A listener lives with its node and hears touches while that is in the running scene.

    TouchListener* addTouchListener(TouchHandlers handlers);
    void removeAllTouchListeners();
    const std::vector<Ref<TouchListener>>& getTouchListeners() const { return touchListeners_; }

    // The life cycle. The scene graph sends these; only a mounted node is sent them by hand.

    bool isRunning() const { return running_; }
    bool isTicking() const override { return running_; }
    void enter();
    void finishEnter();
    void startExit();
    void exit();
    void cleanup();

    /// Draws this node and all it holds, given the context of its parent.
    void render(const DrawContext& parent);

protected:
    // Each hook runs after those of the children, except `onExitStarted` and `onExit`, which run
    // before. `Node`'s own do nothing.

    /// The node has become part of the running scene; the fade into that may have just begun.
    virtual void onEnter() {}
    /// The fade into the node's scene has finished.
    virtual void onEnterFinished() {}
    /// The fade out of the node's scene has begun.
    virtual void onExitStarted() {}
    virtual void onExit() {}

    /// Draws the node's own content in its own space.
    virtual void draw(const DrawContext& /*context*/) {}
    /// Draws the node's own content among its children. Override it to clip or to lay out first.
    virtual void drawTree(const DrawContext& own, const DrawContext& forChildren);

private:
    /// The parent, or else the host.
    Node* getHolder() const { return parent_ ? parent_ : host_.get(); }
    void insertByZ(Ref<Node> child);
    void tellChildren(void (Node::*notification)());
    void drawSelf(const DrawContext& context);

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    Weak<Node> host_;
    Ref<Node> mounted_;
    std::vector<Ref<TouchListener>> touchListeners_;
    std::string name_;
    int tag_ = kNoTag;
    int z_ = 0;
    float globalZ_ = 0;
    Vec2 position_;
    Vec2 scale_{1, 1};
    Vec2 anchor_;
    Size size_;
    float rotation_ = 0;
    Rgb color_ = kWhite;
    std::uint8_t opacity_ = kOpaque;
    bool ignoresAnchor_ = false;
    bool cascadesOpacity_ = true;
    bool visible_ = true;
    bool running_ = false;
    bool enterFinished_ = false;
};

}  // namespace engine
