/*
 * Stacks three child layers at fixed depths, so the z given to the `addTo` functions orders a node
 * only within its own layer, and listens for keys between `onEnter` and `onExit`.
 */
#include "framework/layers/WNLayer.h"

using namespace engine;

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kContentZ = 50;
constexpr int kInterfaceZ = 100;

}  // namespace

bool WNLayer::init() {
    addChild(bgLayer_, kBackgroundZ);
    addChild(contentLayer_, kContentZ);
    addChild(uiLayer_, kInterfaceZ);
    return true;
}

void WNLayer::addToBgLayer(Node* node, int z, int tag) {
    bgLayer_->addChild(node, z, tag);
}
void WNLayer::addToContentLayer(Node* node, int z, int tag) {
    contentLayer_->addChild(node, z, tag);
}
void WNLayer::addToUILayer(Node* node, int z, int tag) {
    uiLayer_->addChild(node, z, tag);
}

bool WNLayer::onBackKeyDown() {
    // Called through a copy, so an answer may replace `backFunc_` without destroying the function
    // that is running. With none set the key counts as unanswered.
    const auto answer = backFunc_;
    return answer && answer();
}

void WNLayer::onEnter() {
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}
void WNLayer::onExit() {
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}
