#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Track.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

/// A set of attachments, each known by its slot and its name.
struct Skin {
    const Attachment* find(std::size_t slotIndex, const std::string& name) const;

    std::map<std::pair<std::size_t, std::string>, Attachment> attachments;
};

/// A named animation of a skeleton. Bones and slots are given by their index.
struct SkeletonClip {
    struct BoneTracks {
        std::size_t bone = 0;
        Track<float> rotate;
        Track<Vec2> move;
        Track<Vec2> scale;
    };
    struct SlotTracks {
        std::size_t slot = 0;
        Track<Rgba> color;
        Track<float> opacity;
        /// An empty name shows nothing.
        Track<std::string> attachment;
    };

    std::string name;
    float duration = 0;
    std::vector<BoneTracks> bones;
    std::vector<SlotTracks> slots;
};

/// The contents of a skeleton file with its atlas; see docs/formats/skeleton.md. Points are in the
/// coordinates of the picture that the figure was drawn in, y down.
struct SkeletonData {
    static constexpr const char* kDefaultSkin = "default";

    struct BoneData {
        std::string name;
        /// Always an earlier bone.
        std::optional<std::size_t> parent;
        Vec2 pivot;
    };
    struct SlotData {
        std::string name;
        std::size_t bone = 0;
        /// Empty for none.
        std::string attachment;
        Rgba color;
    };

    /// Null when a file is missing or damaged, which is reported.
    static std::unique_ptr<SkeletonData> load(const std::string& file,
                                              const std::string& atlasFile);

    const Skin* findSkin(const std::string& name) const;
    const SkeletonClip* findClip(const std::string& name) const;

    std::unique_ptr<Atlas> atlas;
    Vec2 origin;
    std::vector<BoneData> bones;
    /// Back to front.
    std::vector<SlotData> slots;
    /// The default skin is always among them.
    std::map<std::string, Skin> skins;
    std::vector<SkeletonClip> clips;
};

}  // namespace engine
