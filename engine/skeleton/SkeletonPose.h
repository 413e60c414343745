#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

/// How far each bone and slot of a skeleton is from its rest, at one moment.
struct SkeletonPose {
    struct BonePose {
        float rotation = 0;
        Vec2 move;
        Vec2 scale{1, 1};
    };
    struct SlotPose {
        Rgba color;
        float opacity = 1;
        /// The name that an animation has switched to; null leaves the slot its own attachment.
        const std::string* attachment = nullptr;
    };

    static SkeletonPose atRest(const SkeletonData& data);

    /// Overwrites what the clip has keys for.
    void apply(const SkeletonClip& clip, float time);
    /// Keeps only a share of the way from an earlier pose to this one.
    void blendFrom(const SkeletonPose& earlier, float share);
    /// For each bone, the map from the picture at rest to the picture in this pose.
    std::vector<Transform> getTransforms(const SkeletonData& data) const;

    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

}  // namespace engine
