#include "Classes/component/effect/MyLogic/RubToFade.h"

#include "Classes/component/effect/MyLogic/HideParts.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

void MyLogic_8_ext::sparkle(Vec2 /*point*/) {
    if (getParticle()) getParticle()->setGlobalZ(kParticlesInFront);
}
