/*
 * Reads a skeleton's atlas from JSON into pages with textures and regions looked up by name, and
 * converts a region's pixels to texture coordinates or to the picture's units. Loading gives a
 * whole atlas or none.
 */
#include "engine/skeleton/Atlas.h"

#include "engine/animation/TrackReader.h"
#include "engine/files/FileSystem.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

AtlasRegion readRegion(const Json& json, std::shared_ptr<AtlasPage> page) {
    const auto [x, y, width, height] = json.at("rect").get<std::array<float, 4>>();
    return {std::move(page), {x, y, width, height}, json.value("offset", Vec2{})};
}

}  // namespace

// A region at (64, 32) of 32 by 32 on a page of 256 by 128 has its middle at texel (80, 48), which
// gives (0.3125, 0.375).
Vec2 AtlasRegion::texCoordAt(Vec2 fractions) const {
    const Vec2 texel = rect.origin + rect.size.at(fractions);
    return {texel.x / page->size.width, texel.y / page->size.height};
}

std::unique_ptr<Atlas> Atlas::load(const std::string& file) {
    auto atlas = std::make_unique<Atlas>();
    bool hasPictures = true;
    const bool sound = readJsonFile(file, [&](const Json& json) {
        atlas->scale = json.value("scale", 1.0f);
        // Written as a negation so that NaN is refused too; getDrawnArea divides by the scale.
        if (!(atlas->scale > 0)) throw std::invalid_argument("the scale must be above nought");
        for (const Json& entry : json.at("pages")) {
            const auto image = entry.at("image").get<std::string>();
            Texture* texture = textures().load(siblingOf(file, image));
            hasPictures = texture != nullptr;
            // Leaves only the lambda; the flag then makes load return null and drop the
            // half-filled atlas.
            if (!hasPictures) return;
            const auto& page = atlas->pages.emplace_back(
                std::make_shared<AtlasPage>(AtlasPage{image, texture, texture->getSize()}));
            for (const auto& [name, region] : entry.at("regions").items()) {
                // Names are shared by all pages: a later region of the same name replaces the
                // earlier one.
                atlas->regions[name] = readRegion(region, page);
            }
        }
    });
    return sound && hasPictures ? std::move(atlas) : nullptr;
}

std::vector<std::string> Atlas::pictureNames(const std::string& file) {
    std::vector<std::string> names;
    const auto bytes = FileSystem::readPath(files().resolve(file), FileSystem::kMaxTextBytes);
    const auto json = bytes ? parseJson(*bytes) : std::nullopt;
    if (!json) return names;
    for (const Json& page : memberOf(*json, "pages")) {
        // An entry without a string for its image is passed over, where load would throw.
        if (const auto image = page.find("image"); image != page.end() && image->is_string()) {
            names.push_back(siblingOf(file, image->get<std::string>()));
        }
    }
    return names;
}

AtlasRegion* Atlas::findRegion(const std::string& name) {
    const auto region = regions.find(name);
    return region == regions.end() ? nullptr : &region->second;
}

// At a scale of 2, an offset of (10, 6) and a size of 40 by 20 give (5, 3) and 20 by 10.
Rect Atlas::getDrawnArea(const AtlasRegion& region) const {
    return {region.offset / scale, region.rect.size * (1 / scale)};
}

}  // namespace engine
