/*
 * Gives a tool's touches their sounds and a trail of particles. `attach` has to come before
 * `setData`, because `dataRefresh` makes the trail in the layer given there. `touchDown` then
 * starts the loop and the trail, `touchMove` takes the trail along, and `touchEnd` stops both.
 */
#include "framework/tools/OperateLogic.h"

#include "engine/armature/Armature.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/tools/Tool.h"

using namespace engine;

namespace {

constexpr Vec2 kParkingPlace{-100, -100};
constexpr int kParticleZ = 50;
constexpr float kFrontGlobalZ = 10;

}  // namespace

OperateLogic::~OperateLogic() {
    // The id of the loop is held only here, so nothing else could stop it later.
    stopLoopSound();
}

void OperateLogic::attach(Tool* tool, Node* layer) {
    tool_ = tool;
    layer_ = layer;
}

void OperateLogic::setData(const ToolBean& data) {
    data_ = data;
    dataRefresh();
}

std::vector<std::string> OperateLogic::picturesForData(const ToolBean& data,
                                                       std::set<std::string>& partsTaken) {
    // The data is replaced without `dataRefresh`, so the trail stays as it was; `getSetUpPictures`
    // reads the data through `getData`.
    data_ = data;
    return getSetUpPictures(partsTaken);
}

void OperateLogic::dataRefresh() {
    // The old trail goes first, or each new set of data would leave one more in the layer.
    if (particle_) particle_->removeFromParent();
    particle_ =
        layer_ && !data_.particle.empty() ? ParticleSystem::create(data_.particle) : nullptr;
    if (!particle_) return;
    particle_->stop();
    particle_->setVisible(false);
    particle_->setPosition(kParkingPlace);
    layer_->addChild(particle_, kParticleZ);
}

void OperateLogic::touchDown(Vec2 /*point*/) {
    // A loop still playing would lose its id to the new one and could no longer be stopped.
    stopLoopSound();
    if (!data_.soundLoop.empty()) {
        loopSound_ = TQAudioUtil::getInstance()->playEffect(data_.soundLoop, true);
    }
    if (!particle_) return;
    moveParticleToTool();
    particle_->setVisible(true);
    particle_->start();
}

void OperateLogic::touchMove(Vec2 /*previous*/, Vec2 /*current*/) {
    moveParticleToTool();
}

void OperateLogic::touchEnd(Vec2 /*point*/) {
    stopLoopSound();
    if (!particle_) return;
    // Not hidden: what is already in the air lives out its time.
    particle_->stop();
    particle_->setPosition(kParkingPlace);
}

void OperateLogic::touchClick(Vec2 /*point*/) {
    if (!data_.soundClick.empty()) TQAudioUtil::getInstance()->playEffect(data_.soundClick);
}

void OperateLogic::addResult(Node* node) {
    if (node && std::ranges::find(results_, node, &Ref<Node>::get) == results_.end()) {
        results_.emplace_back(node);
    }
}

void OperateLogic::stopLoopSound() {
    if (loopSound_ == kNoSound) return;
    // The id is cleared in the same step, so a second call does nothing.
    TQAudioUtil::getInstance()->stopEffectBySoundId(std::exchange(loopSound_, kNoSound));
}

bool OperateLogic::isTicking() const {
    // A logic without a tool ticks on.
    return !tool_ || tool_->isRunning();
}

Tool* OperateLogic::getTool() const {
    return tool_;
}

Armature* OperateLogic::getArmature() const {
    return dynamic_cast<Armature*>(data_.node.get());
}

void OperateLogic::report(const std::string& event, const std::string& boneName) const {
    postLogicEvent(event, {tool_, boneName});
}

void OperateLogic::bringParticleToFront() {
    if (particle_) particle_->setGlobalZ(kFrontGlobalZ);
}

void OperateLogic::moveParticleToTool() {
    if (!particle_ || !tool_) return;
    // The action point is in world coordinates, while a position counts in the parent's space.
    particle_->setPosition(particle_->toParentSpace(tool_->getWorldActionPoint()));
}
