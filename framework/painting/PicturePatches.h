#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

/// The patches of a picture: each is a set of visible texels that touch one another, such as one
/// lock of a picture of highlights. Places are in texels from the picture's bottom left.
class PicturePatches {
public:
    /// Null when the picture can't be read. Those who ask for the same picture share one.
    static std::shared_ptr<const PicturePatches> of(const std::string& picture);
    explicit PicturePatches(const engine::Image& picture);

    int getCount() const { return static_cast<int>(areas_.size()); }
    /// The patches with a texel inside the circle, each once.
    std::vector<int> touchedBy(engine::Vec2 centre, float radius) const;
    /// The box round a patch.
    const engine::Rect& getArea(int patch) const { return areas_[patch]; }
    /// A picture of the box round the patch, opaque on the patch's own texels and clear elsewhere.
    engine::Texture* getMask(int patch) const;

private:
    /// The patch of a texel, counted from 1; 0 for one that is clear.
    int labelAt(int column, int rowFromBottom) const;

    int width_;
    int height_;
    std::vector<std::uint16_t> labels_;
    std::vector<engine::Rect> areas_;
    mutable std::vector<engine::Ref<engine::Texture>> masks_;
};
