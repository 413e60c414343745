/*
 * Supplies the sparkles of the fading logics: Logic_8_s hands its own to the rubbing, the others
 * override the hook of Logic_8.
 */
#include "Classes/component/effect/MyLogic/RubToFade.h"

using namespace engine;

namespace {

constexpr int kAboveToolsZ = 1000;

}  // namespace

void Logic_8_s::touchMove(Vec2 previous, Vec2 /*current*/) {
    rubbing_.rub(*this, previous, [&] { addSparkle(*this, previous); });
}

void MyLogic_8::sparkle(Vec2 point) {
    addSparkle(*this, point, kAboveToolsZ);
}

void MyLogic_8_ext::sparkle(Vec2 /*point*/) {
    bringParticleToFront();
}
