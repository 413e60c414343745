#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// A part of an armature. It keeps a list of displays, which may be any nodes, and shows one of
/// them or none. A display's position is its offset from the bone; it is mounted, not a child, so
/// it runs actions only through `animateDisplay`.
class Bone : public Node {
public:
    static constexpr int kNoDisplay = -1;

    Bone(const BoneData& data, Bone* parentBone);

    /// The bone as its file describes it.
    const BoneData& getData() const { return data_; }
    /// Where the file puts the first display.
    Vec2 getAuthoredOffset() const;

    /// What the bone shows now; null when that is nothing.
    Node* getDisplay() const { return getMounted(); }
    /// The same, but null unless it is a `T`.
    template <class T>
    T* getDisplayAs() const {
        return dynamic_cast<T*>(getDisplay());
    }
    int getDisplayIndex() const { return displayIndex_; }
    int getDisplayCount() const { return static_cast<int>(displays_.size()); }
    Node* getDisplayAt(int index) const;
    /// The picture that a display stands for; empty for one that the game has added.
    std::string getDisplayName(int index) const;
    void setDisplayName(int index, std::string name);

    /// Puts a node, with the position it has, in place of the display at that index.
    void addDisplay(Node* display, int index);
    /// Shows the display at that index; `kNoDisplay` shows nothing.
    void changeDisplay(int index);
    /// Shows the first display, with this picture. A sprite keeps its place, tint and opacity; a
    /// bone without a first display gets one. False when the frame is empty or the display is no
    /// sprite.
    bool showPicture(const SpriteFrame& frame);

    /// These two write through to the current display; the bone has no look of its own.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Rgb color) override;
    /// For all its sprite displays, those to come included.
    void setBlend(Blend blend);
    Blend getBlend() const { return blend_; }

    /// The pose in the armature's space.
    Transform getTransform() const override;

private:
    struct Display {
        Ref<Node> node;
        std::string name;
    };

    bool hasIndex(int index) const { return index >= 0 && index < getDisplayCount(); }

    BoneData data_;
    Weak<Bone> parentBone_;
    std::vector<Display> displays_;
    int displayIndex_ = kNoDisplay;
    Blend blend_ = kBlendPremultiplied;
};

/// Runs an action on a bone's display in place of those it has. The display is sent the enter
/// notification for it, and the exit notification when it is over.
void animateDisplay(Node& display, ActionPtr action);

}  // namespace engine
