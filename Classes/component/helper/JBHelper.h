#pragma once

#include <functional>
#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

#include "Classes/component/depends/Toolbox.h"

namespace engine {
class Bone;
class ColorLayer;
class RenderTexture;
class Sprite;
}  // namespace engine

/// A toolbox for nodes, armatures, widgets and debugging. `Toolbox` gives it its dates, texts and
/// platform tests. It is an `Object` so that it can own timers.
class JBHelper : public engine::Object, public Toolbox {
public:
    /// One phase of a touch on a node. Its pointers hold only while the callback runs.
    struct _EventParams {
        engine::Object* ref = nullptr;
        engine::TouchPhase type = engine::TouchPhase::Began;
        const engine::Touch* touch = nullptr;
        const engine::TouchEvent* event = nullptr;

        /// Null unless `ref` is of that pointer type.
        template <class Pointer = engine::Node*>
        Pointer getRef() const {
            return dynamic_cast<Pointer>(ref);
        }
        bool isTouchEnded() const { return type == engine::TouchPhase::Ended; }
        bool isTouchInSide() const;
        bool isTouchEndedInSide() const { return isTouchEnded() && isTouchInSide(); }
    };
    using NodeCallback = std::function<void(_EventParams)>;

    /// Ends the names given to `sequenceAniamtions`. It is known by its address, not by its text.
    static const char kSequenceEnd[];
    /// For a side of a margin that is to stay as it is.
    static constexpr float kKeepSide = -32768;

    static JBHelper* getInstance();

    // Touches, colour layers, delays, draws and captures: JBHelper.cpp.

    /// Reports the touches that begin in the node's box while it is shown.
    void setNodeEvent(engine::Node* node, bool movesWithTouch, NodeCallback callback,
                      bool swallows);
    void addNodeEvent(engine::Node* node, NodeCallback callback, bool swallows);
    void addNodeMoveEvent(engine::Node* node, NodeCallback callback);
    /// Keeps every new touch from the running scene. There is one lock to a scene.
    void lockScreen();
    void unlockScreen() { removeLock(); }

    /// A layer of the rectangle's size, centred on the rectangle's origin.
    engine::ColorLayer* createLayerColor(const engine::Rect& rect, engine::Rgba color);
    void setLayerColorCenterOfScreen(engine::ColorLayer* layer);
    void setPositionBy(engine::Node* node, float dx, float dy);
    /// From the node's origin in the world, with its unscaled size.
    engine::Rect getNodeRect(const engine::Node* node) const;
    bool isPointInNode(engine::Vec2 worldPoint, const engine::Node* node) const;

    /// Calls once after the delay. With a target, the wait is one of its actions; without, it is a
    /// timer of this toolbox under the key that is returned.
    std::string delayInvoked(float seconds, std::function<void()> callback,
                             engine::Node* target = nullptr);
    /// From `min` to `max`, both included. Reversed bounds give `min`.
    int randomI(int min, int max);
    float randomF(float min, float max, float precision);
    /// Random letters in the shape of a UUID.
    std::string randomUUID(bool lowerCase);

    /// What follows the last of any of the `left` characters, up to `right`; empty when either is
    /// missing. Each character of `right` after its first cuts one more off the end.
    std::string splitEdges(const std::string& text, const std::string& left,
                           const std::string& right) const;

    /// A new sprite of the sprite at that scale, which the sprite keeps. The new one has the row
    /// order of a render texture: flip it vertically to see it upright.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);
    /// A picture of that size with each node centred, and scaled so that a screenful covers it.
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes, engine::Size size,
                                         bool atScaleOne);

    // Armatures: JBHelperArmatures.cpp.

    /// Adds a touch area to `parent`, at the world position that the bone's display has now.
    void addBoneEvent(engine::Node* parent, engine::Armature* armature, const std::string& boneName,
                      NodeCallback callback);
    /// A first display from the armature's file takes the picture; any other is replaced.
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                        engine::Sprite* sprite);
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                        const std::string& path);
    void hideBone(engine::Armature* armature, const std::string& boneName);
    void showBone(engine::Armature* armature, const std::string& boneName);
    /// Bones have no shape to hit; `addBoneEvent` gives one an area.
    bool isTouchInBone(const engine::Bone* /*bone*/, engine::Vec2 /*point*/) const { return false; }
    /// Shows the node on the bone, placed for that scale. Scaling it is up to the caller.
    void changeSkinWithScale(engine::Armature* armature, const std::string& boneName,
                             engine::Node* skin, float scale);
    /// Plays the movements one after the other, up to `kSequenceEnd`. There is one chain for all
    /// armatures, so a new one stops the last.
    template <class... Names>
    void sequenceAniamtions(engine::Armature* armature, const char* first, Names... further) {
        playChain(armature, first, {further...});
    }

    // Widgets: JBHelperWidgets.cpp.

    /// The first node of that name, the root included, if it is a widget. It gets the callback
    /// unless that is empty.
    engine::Widget* findViewByName(engine::Node* root, const std::string& name,
                                   const engine::Widget::TouchCallback& callback = {}) const;
    /// Here an empty callback clears the widget's.
    void addWidgetEvent(engine::Widget* root, const std::string& name,
                        const engine::Widget::TouchCallback& callback);
    // A widget that has no margin gets none from these three.
    void widgetMarginTo(engine::Widget* widget, float left, float top, float right, float bottom);
    void widgetMarginBy(engine::Widget* widget, float left, float top, float right, float bottom);
    /// An action, for the caller to run, that moves the widget and then its margin. With no
    /// duration both have moved by the time it is returned.
    engine::ActionPtr widgetMoveBy(engine::Widget* widget, float seconds, engine::Vec2 delta);
    /// Loads a picture into an image view two levels below the root.
    void changeBoneSkin(engine::Node* root, const std::string& childName,
                        const std::string& grandchildName, const std::string& path);

    // Aids for placing things, which do nothing until they are switched on: JBHelperDebug.cpp.

    void setDebugModel(bool on) { debugging_ = on; }
    /// A rectangle that can be dragged and logs where it is left. No parent means the scene.
    void debugRect(const engine::Rect& rect, engine::Node* parent = nullptr);
    /// A square that runs the callback when it is tapped.
    void debugEnter(engine::Vec2 position, engine::Node* parent, std::function<void()> callback);
    /// Lets the node be dragged, and logs how far from `base` it is left.
    void debugPosition(engine::Node* node, engine::Vec2 base);
    /// Two squares on the node that shrink and grow it, and log its scale.
    void debugScale(engine::Node* node, float step);

private:
    /// Above all that a scene holds.
    static constexpr int kTopZ = 65534;

    JBHelper() = default;

    /// The toolbox's assertion: it logs a failure, and returns the condition.
    static bool check(bool condition, const std::string& message, const char* operation,
                      std::source_location place = std::source_location::current());
    static void playChain(engine::Armature* armature, const char* first,
                          std::initializer_list<const char*> further);
    engine::ColorLayer* createTapSquare(engine::Vec2 centre, float side,
                                        std::function<void()> onTap);

    static JBHelper* _pHelper;
    bool debugging_ = false;
};
