#include "framework/tools/logics/Logic_8.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

namespace {

constexpr float kSparkleSeconds = 0.3f;

}  // namespace

void Logic_8::touchMove(Vec2 previous, Vec2 /*current*/) {
    const Bone* part = findBone(*this, isInRect(previous));
    if (!part || ++moves_ < rubbing_.movesPerStep) return;
    moves_ = 0;
    const Ref<Node> display = part->getDisplay();
    const int opacity = display ? display->getOpacity() : 0;
    if (opacity <= rubbing_.threshold) return;
    report(kLogicDone, part->getName());
    sparkle(previous);
    display->setOpacity(static_cast<std::uint8_t>(std::max(opacity - rubbing_.step, 0)));
}

void Logic_8::sparkle(Vec2 point) {
    ParticleSystem* burst = getNode() ? ParticleSystem::create(getData().particle) : nullptr;
    if (!burst) return;
    // The same file serves as the tool's trail, so it may have no end of its own.
    if (burst->getDuration() < 0) burst->setDuration(kSparkleSeconds);
    burst->setAutoRemove(true);
    burst->setPosition(getNode()->toLocal(point));
    getNode()->addChild(burst, rubbing_.sparkleZ);
}
