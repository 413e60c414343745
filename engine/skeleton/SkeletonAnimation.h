#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/ClipPlayer.h"

namespace engine {

class SkeletonAnimation;

/// A place in a skeleton's drawing order that shows one attachment, or none.
class Slot {
public:
    struct Corners {
        Vec2 upperLeft;
        Vec2 bottomLeft;
        Vec2 upperRight;
        Vec2 bottomRight;
    };

    Slot(const SkeletonAnimation& skeleton, std::size_t index)
        : skeleton_(skeleton), index_(index) {}

    std::size_t getIndex() const { return index_; }
    const std::string& getName() const;
    /// What it shows now: what an animation has switched to, or else its own attachment.
    const Attachment* getAttachment() const;
    /// Takes one of its skeleton's attachments, or null, as its own.
    void setAttachment(const Attachment* attachment) { attachment_ = attachment; }
    /// Shows the picture upside down, as a render texture needs.
    bool isFlippedY() const { return flippedY_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    /// The corners of the attachment's box as it is posed now, in the space of the skeleton's
    /// parent. Without an attachment they are all one point.
    Corners getCorners() const;

private:
    const SkeletonAnimation& skeleton_;
    std::size_t index_;
    const Attachment* attachment_ = nullptr;
    bool flippedY_ = false;
};

/// An animated cut-out figure; see docs/formats/skeleton.md. It has no content size, so the origin
/// of its file stands at its position whatever its anchor. Each has data and an atlas of its own.
class SkeletonAnimation : public Node {
public:
    /// Null when a file is missing or damaged. `scale` sizes the figure, not the node.
    static SkeletonAnimation* create(const std::string& file, const std::string& atlasFile,
                                     float scale = 1);

    /// Plays an animation at once. An unknown name is logged and changes nothing.
    bool setAnimation(int track, const std::string& name, bool loops);
    /// Queues it; see `ClipPlayer::queue`.
    bool addAnimation(int track, const std::string& name, bool loops, float delay = 0);
    /// Empty when the track plays nothing.
    std::string getAnimation(int track) const;

    /// Gives every slot its attachment from that skin, or else from the default one.
    bool setSkin(const std::string& name);
    Slot* findSlot(const std::string& name);
    const SkeletonData& getData() const { return *data_; }
    Atlas& getAtlas() { return *data_->atlas; }

    void update(float seconds) override { player_.advance(seconds); }

protected:
    void onEnter() override { scheduleUpdate(); }
    void draw(const DrawContext& context) override;

private:
    friend Slot;

    SkeletonAnimation(std::unique_ptr<SkeletonData> data, float scale);

    const SkeletonClip* findClip(const std::string& name) const;
    const Attachment* findAttachment(std::size_t slot, const std::string& name) const;
    /// For each bone, the map from the picture at rest to this node's space and on through `outer`.
    std::vector<Transform> getBoneTransforms(const Transform& outer) const;
    void drawSlot(const Slot& slot, const std::vector<Transform>& bones,
                  const DrawContext& context) const;

    std::unique_ptr<SkeletonData> data_;
    Transform fromPicture_;
    ClipPlayer player_;
    const Skin* skin_ = nullptr;
    std::vector<Slot> slots_;
};

}  // namespace engine
