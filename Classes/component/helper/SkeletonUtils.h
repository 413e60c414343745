#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

/// Changes what the slots of a skeleton show.
class SkeletonUtils {
public:
    using Skeleton = engine::SkeletonAnimation;

    /// The slot's attachment keeps its shape and is filled with the whole of the new picture.
    static void changeDisplay(Skeleton* skeleton, const std::string& slotName,
                              const std::string& path);
    static void changeDisplay(Skeleton* skeleton, const std::string& slotName,
                              engine::Texture* texture);
    /// For a render texture's picture, which is stored upside down.
    static void changeDisplayByRendertextrure(Skeleton* skeleton, const std::string& slotName,
                                              engine::Texture* texture);
    /// Lets go of the textures given so far; those that a skeleton still shows live on with it.
    static void clearDisplayTexs();
    /// Gives the slot the attachment that has the slot's name in that skin.
    static void changeSkin(Skeleton* skeleton, const std::string& skinName,
                           const std::string& slotName);

    /// For a point in the space of the skeleton's parent.
    static bool isPointInSlot(const engine::Slot* slot, engine::Vec2 point);
    /// Counts the edge from `a` to `b` if a ray from the point to the right meets it.
    static void isCross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 point, int& count);

    /// A page for the texture that is in no atlas's list. All pages are filtered and wrapped alike,
    /// so there is nothing to copy from the other two.
    static std::shared_ptr<engine::AtlasPage> copyAtlasPage(const engine::Atlas& atlas,
                                                            const engine::AtlasPage& page,
                                                            engine::Texture* texture);
    /// Makes the region cover the whole page. A page goes with the last region that is on it.
    static void setAtlasRegion(engine::AtlasRegion& region,
                               std::shared_ptr<engine::AtlasPage> page);

    // These do nothing.
    static void addDisplayToBone(Skeleton*, const std::string& /*name*/, engine::Sprite*) {}
    static void addDisplayToSlot(Skeleton*, const std::string& /*name*/, engine::Sprite*) {}
    static void addRTDisplayToSlot(Skeleton*, const std::string& /*name*/, engine::Sprite*) {}
};
