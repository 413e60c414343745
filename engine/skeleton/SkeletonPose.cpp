/*
 * Holds a pose as offsets from rest: clips are laid over it one after another, it can be blended
 * with an earlier pose, and it is finally turned into one transform per bone. Bones and slots are
 * matched by index, so pose, clip and data must belong to the same skeleton.
 */
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

SkeletonPose SkeletonPose::atRest(const SkeletonData& data) {
    SkeletonPose pose;
    pose.bones.resize(data.bones.size());
    for (const auto& slot : data.slots) pose.slots.push_back({slot.color});
    return pose;
}

void SkeletonPose::apply(const SkeletonClip& clip, float time) {
    for (const auto& tracks : clip.bones) {
        BonePose& bone = bones[tracks.bone];
        // The present value goes in as the fallback, so what a clip has no keys for keeps the
        // value from rest or a lower track.
        bone.rotation = tracks.rotate.sample(time, bone.rotation);
        bone.move = tracks.move.sample(time, bone.move);
        bone.scale = tracks.scale.sample(time, bone.scale);
    }
    for (const auto& tracks : clip.slots) {
        SlotPose& slot = slots[tracks.slot];
        slot.color = tracks.color.sample(time, slot.color);
        slot.opacity = std::clamp(tracks.opacity.sample(time, slot.opacity), 0.0f, 1.0f);
        if (const std::string* name = tracks.attachment.current(time)) slot.attachment = name;
    }
}

// A share of 0 gives the earlier pose and 1 this one; at 0.25, a rotation going from 10 to 30 is
// 15.
void SkeletonPose::blendFrom(const SkeletonPose& earlier, float share) {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BonePose& from = earlier.bones[i];
        bones[i] = {mix(from.rotation, bones[i].rotation, share),
                    mix(from.move, bones[i].move, share), mix(from.scale, bones[i].scale, share)};
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SlotPose& from = earlier.slots[i];
        // A picture that has just been switched to has no earlier look to fade from.
        if (from.attachment != slots[i].attachment) continue;
        slots[i].color = mix(from.color, slots[i].color, share);
        slots[i].opacity = mix(from.opacity, slots[i].opacity, share);
    }
}

// Each bone turns and scales about its pivot: with pivot (50, 80) and move (5, 0), the pivot lands
// on (55, 80) whatever the rotation, before the parent's transform is applied.
std::vector<Transform> SkeletonPose::getTransforms(const SkeletonData& data) const {
    std::vector<Transform> transforms;
    transforms.reserve(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const auto& [name, parent, pivot] = data.bones[i];
        // `posed` turns clockwise where y is up; in the picture it is down.
        const Transform own =
            Transform::posed(pivot + bones[i].move, -bones[i].rotation, bones[i].scale) *
            Transform::moved(-pivot);
        transforms.push_back(parent ? transforms[*parent] * own : own);
    }
    return transforms;
}

}  // namespace engine
