#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// One picture of an atlas. Like every texture, it is filtered smoothly and clamped at its edges.
struct AtlasPage {
    std::string name;
    Ref<Texture> texture;
    /// In pixels.
    Size size;
};

/// A trimmed piece of a figure's picture, on a page that it keeps alive. All is in pixels, y down.
struct AtlasRegion {
    std::shared_ptr<AtlasPage> page;
    /// Where it lies on the page.
    Rect rect;
    /// Where its top left corner stood in the untrimmed picture.
    Vec2 offset;

    /// The texture coordinates at these fractions of its width and height, from its top left.
    Vec2 texCoordAt(Vec2 fractions) const;
};

/// The pictures of a skeleton; see docs/formats/skeleton.md.
struct Atlas {
    /// Null when the file or one of its pages is missing or damaged, which is reported.
    static std::unique_ptr<Atlas> load(const std::string& file);
    /// The pages' pictures, as `load` asks for them. Reports nothing: empty for a file that can't
    /// be read.
    static std::vector<std::string> pictureNames(const std::string& file);

    AtlasRegion* findRegion(const std::string& name);
    /// Where the region was drawn, in the picture's units.
    Rect getDrawnArea(const AtlasRegion& region) const;

    /// Pixels to one unit of the picture.
    float scale = 1;
    std::vector<std::shared_ptr<AtlasPage>> pages;
    std::map<std::string, AtlasRegion> regions;
};

}  // namespace engine
