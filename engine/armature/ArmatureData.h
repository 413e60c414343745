#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Track.h"

namespace engine {

/// A picture that a bone can show, and where its centre stands from the bone.
struct DisplayData {
    std::string picture;
    Vec2 offset;
};

/// A bone as its file describes it.
struct BoneData {
    std::string name;
    /// Empty for a bone that hangs on the armature itself.
    std::string parent;
    int z = 0;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    std::uint8_t opacity = kOpaque;
    std::vector<DisplayData> displays;
    int displayIndex = 0;
};

/// A named animation of an armature.
struct MovementData {
    struct BoneTracks {
        std::string bone;
        Track<Vec2> move;
        Track<float> rotate;
        Track<Vec2> scale;
        Track<float> opacity;
        Track<Rgba> color;
        Track<int> display;
    };

    std::string name;
    bool loops = false;
    float duration = 0;
    std::vector<BoneTracks> bones;
};

/// The contents of an armature file; see docs/formats/armature.md.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    /// Null for a file that is missing or damaged, which is reported.
    static std::shared_ptr<const ArmatureData> load(const std::string& file);
    /// The same, but nothing is reported.
    static std::shared_ptr<const ArmatureData> loadQuietly(const std::string& file);

    const BoneData* findBone(std::string_view boneName) const;
    const MovementData* findMovement(std::string_view movementName) const;
};

}  // namespace engine
