/*
 * Small services that screens call through one lazily made instance: delayed calls, input locks,
 * random draws, touch listeners and screen pictures. The instance is also the target of the
 * delayed calls. The node and bone touch helpers all end in `setNodeEvent`, and the draws defined
 * here reseed the C library's generator before they use it.
 */
#include "Classes/component/depends/UtilSet.h"

#include <cstdlib>

#include "Classes/component/depends/Capture.h"
#include "Classes/component/depends/NodeTouch.h"
#include "engine/armature/Armature.h"
#include "engine/core/Environment.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "framework/layers/PopLayer.h"

using namespace engine;

namespace {

constexpr int kLockZ = 10000;
/// A bone's touch area is this share of its display.
constexpr float kBoneAreaShare = 0.7f;

long delayedCalls = 0;

void reseed() {
    srand48(timeOfDay().microseconds);
}

}  // namespace

UtilSet* UtilSet::_instance = nullptr;

UtilSet* UtilSet::getInstance() {
    if (!_instance) _instance = new UtilSet;
    return _instance;
}

void UtilSet::delayInvoked(float seconds, std::function<void(float)> callback) {
    // The counter gives each call its own key, "di_key0", then "di_key1", so pending calls on this
    // one target stay apart. An empty callback uses up a number but schedules nothing.
    const std::string key = format("di_key%ld", delayedCalls++);
    if (callback) scheduler().scheduleOnce(this, key, seconds, std::move(callback));
}

// Locks pile up: after two calls it takes two `unlockScreen` calls to free the input. Without a
// running scene no layer is added.
void UtilSet::lockScreen() {
    Scene* scene = director().getRunningScene();
    if (!scene) return;
    PopLayer* lock = PopLayer::create(kLockColor);
    lock->setAnchor({});
    scene->addChild(lock, kLockZ, kLockTag);
}

void UtilSet::randomNotRepeat(int min, int max, int count, std::vector<int>& drawn) {
    checkBounds(min, max);
    reseed();
    // Each drawn number leaves the pool, so none comes twice in one call. From 1 to 3 with a count
    // of 5, the pool is empty after three draws and three numbers are appended.
    std::vector<int> pool;
    for (long number = min; number <= max; ++number) pool.push_back(static_cast<int>(number));
    for (; count > 0 && !pool.empty(); --count) {
        const auto choice = pool.begin() + lrand48() % std::ssize(pool);
        drawn.push_back(*choice);
        pool.erase(choice);
    }
}

int UtilSet::randomNum(int min, int max) {
    reseed();
    return random(min, max);
}

float UtilSet::randomFNum(float min, float max, float precision) {
    reseed();
    return randomF(min, max, precision);
}

void UtilSet::setNodeEvent(Node* node, TouchDispatcher* /*dispatcher*/, bool movesWithTouch,
                           NodeCallback callback) {
    const auto report = [node, callback = std::move(callback)](TouchPhase phase, const Touch&) {
        if (callback) callback(node, phase);
    };
    listenToTouches(node, {.dragsNode = movesWithTouch, .report = report});
}

void UtilSet::addNodeEvent(Node* node, TouchDispatcher* dispatcher, NodeCallback callback) {
    setNodeEvent(node, dispatcher, false, std::move(callback));
}

void UtilSet::addNodeMoveEvent(Node* node, TouchDispatcher* dispatcher, NodeCallback callback) {
    setNodeEvent(node, dispatcher, true, std::move(callback));
}

// The display itself is changed, and both changes start from its current values, so call this once
// per display. A width of 100 at bone scale 0.5 becomes 100 * 0.5 * 0.7 = 35.
void UtilSet::addBoneEvent(Armature* armature, const std::string& boneName,
                           TouchDispatcher* dispatcher, NodeCallback callback) {
    const Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (!expect(bone, "The Bone is nullptr")) return;
    Node* display = bone->getDisplay();
    if (!display) return;
    display->setPosition(display->toWorld({}));
    const Vec2 area = display->getContentSize().at(bone->getData().scale) * kBoneAreaShare;
    display->setContentSize({area.x, area.y});
    addNodeEvent(display, dispatcher, std::move(callback));
}

RenderTexture* UtilSet::captureScreen(const std::vector<Node*>& nodes, Size size) {
    return captureCentred(nodes, size, scaleToCover(size));
}
