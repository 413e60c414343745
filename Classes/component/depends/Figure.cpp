#include "Classes/component/depends/Figure.h"

using namespace engine;

SkeletonAnimation* createFigure(const std::string& folder, const std::string& animation,
                                Vec2 position) {
    auto* figure = SkeletonAnimation::create(folder + "/skeleton.json", folder + "/skeleton.atlas");
    if (!figure) return nullptr;
    figure->setPosition(position);
    figure->setAnimation(0, animation, true);
    return figure;
}
