#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Bone.h"

namespace engine {

enum class MovementEvent { Start, Complete, LoopComplete };

/// A stack of bones whose displays can be swapped, tinted and painted, and which plays the
/// movements of its file. Its origin always stands at its position. Its content size is that of the
/// box round its displays at the start, and its anchor only tells where in that box the origin
/// lies.
class Armature : public Node {
public:
    using MovementCallback = std::function<void(Armature*, MovementEvent, const std::string& name)>;

    /// Null unless `armatureData()` holds a file with an armature of that name.
    static Armature* create(const std::string& name);
    /// Reads the file afresh first.
    static Armature* load(const std::string& file, const std::string& name);
    /// Starts decoding the pictures of the file's bones, before it is loaded. A missing file is
    /// left for `load` to report.
    static void preparePictures(const std::string& file);
    bool init(const std::string& name);

    const ArmatureData& getData() const { return *data_; }
    Bone* getBone(std::string_view name) const;
    /// In the file's order.
    const std::vector<Ref<Bone>>& getBones() const { return bones_; }
    /// What the named bone shows now; null without such a bone, or unless that is a `T`.
    template <class T = Node>
    T* getDisplay(std::string_view boneName) const {
        const Bone* bone = getBone(boneName);
        return bone ? bone->getDisplayAs<T>() : nullptr;
    }
    /// Gives every bone this blend.
    void setBlend(Blend blend);

    /// Plays a movement from its start, looping if its file says so. An unknown one is logged and
    /// changes nothing.
    bool play(const std::string& movement);
    /// By its place in the file, from 0.
    bool playIndex(std::size_t index);
    void stop();
    /// Empty when none is playing.
    std::string getCurrentMovement() const { return movement_ ? movement_->name : ""; }
    /// Events come while the movement advances, the start in the step after `play`.
    void setMovementCallback(MovementCallback callback) { callback_ = std::move(callback); }

    void update(float seconds) override;
    Transform getTransform() const override;
    Rect getContentBox() const override { return {-getAnchorInPoints(), getContentSize()}; }

private:
    void fitToDisplays();
    void pose();
    void report(MovementEvent event, const MovementData& movement);

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Ref<Bone>> bones_;
    const MovementData* movement_ = nullptr;
    float time_ = 0;
    bool startReported_ = false;
    MovementCallback callback_;
};

}  // namespace engine
