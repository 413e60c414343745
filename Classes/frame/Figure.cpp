/*
 * Builds looping skeleton figures from folders, and can have the pictures that their atlases name
 * prepared beforehand.
 */
#include "Classes/frame/Figure.h"

#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// Both names begin with the slash, so a folder is given without one: "a" leads to
// "a/skeleton.json".
constexpr const char* kSkeleton = "/skeleton.json";
constexpr const char* kAtlas = "/skeleton.atlas";

}  // namespace

SkeletonAnimation* createFigure(const std::string& folder, const std::string& animation,
                                Vec2 position) {
    auto* figure = SkeletonAnimation::create(folder + kSkeleton, folder + kAtlas);
    if (!figure) return nullptr;
    figure->setPosition(position);
    figure->setAnimation(0, animation, true);
    return figure;
}

void prepareFigures(const std::vector<std::string>& folders) {
    std::vector<std::string> pictures;
    for (const std::string& folder : folders) {
        std::ranges::move(Atlas::pictureNames(folder + kAtlas), std::back_inserter(pictures));
    }
    // The names from all folders go in one call, so that no folder's pictures wait for another's.
    textures().prepare(pictures);
}
