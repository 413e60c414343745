#pragma once

#include <limits>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "framework/tools/OperateLogic.h"

/// Raises bubbles of the picture `targetPath` wherever the tool rubs over the visible pixels of a
/// part. They are its results. Reports the end of each stroke.
class Logic_3 : public OperateLogic {
public:
    RUNTIME_CLASS(Logic_3);

    Logic_3() = default;

    void dataRefresh() override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;
    /// Fades the bubbles away.
    void clearResults() override;
    /// Adds one bubble at a world point, unless there are enough.
    virtual void createBubbles(engine::Vec2 point);
    /// From now on, bubbles rise on this sprite's visible pixels, where it now lies at that scale.
    /// They are read back when a touch first asks, since reading them waits for the renderer, and a
    /// station sets up its tools in the one frame that builds it.
    void readSpritePixels(const engine::Sprite& part, float scaleX = 1, float scaleY = 1);

protected:
    struct Foam {
        int bubbleZ = 10;
        std::size_t mostBubbles = std::numeric_limits<std::size_t>::max();
        /// Whether the part counts as scaled by what the armature's file gives its bone.
        bool usesBoneScale = false;
    };

    explicit Logic_3(Foam foam) : foam_(foam) {}

private:
    bool isOnPart(engine::Vec2 point);

    Foam foam_;
    /// In the world, as the part lay when the data was set.
    engine::Rect partRect_;
    /// The part's picture at its scale, until its pixels are read.
    engine::Ref<engine::Sprite> unread_;
    engine::Ref<engine::Image> partImage_;
};
