#include "framework/tools/logics/Rubbing.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

namespace {

constexpr float kSparkleSeconds = 0.3f;

}  // namespace

void Rubbing::rub(const OperateLogic_rect& logic, Vec2 point,
                  const std::function<void()>& sparkle) {
    const Bone* part = findBone(logic, logic.isInRect(point));
    if (!part || ++moves_ < pace_.movesPerStep) return;
    moves_ = 0;
    // Held, since a listener to the report may give the bone another display.
    const Ref<Node> display = part->getDisplay();
    const int opacity = display ? display->getOpacity() : 0;
    if (opacity <= pace_.threshold) return;
    postLogicEvent(kLogicDone, {logic.getTool(), part->getName()});
    sparkle();
    display->setOpacity(static_cast<std::uint8_t>(std::max(opacity - pace_.step, 0)));
}

void addSparkle(const OperateLogic& logic, Vec2 point, int z) {
    Node* layer = logic.getNode();
    const std::string& file = logic.getData().particle;
    ParticleSystem* burst = layer && !file.empty() ? ParticleSystem::create(file) : nullptr;
    if (!burst) return;
    // The same file serves as the tool's trail, so it may have no end of its own.
    if (burst->getDuration() < 0) burst->setDuration(kSparkleSeconds);
    burst->setAutoRemove(true);
    burst->setPosition(layer->toLocal(point));
    layer->addChild(burst, z);
}
