#include "framework/layers/LoadingLayerBase.h"

using namespace engine;

namespace {

LoadingLayerBase::Hooks gameHooks;
/// Never destroyed: at exit the graphics context has gone before its textures could.
Ref<LoadingLayerBase>& current = *new Ref<LoadingLayerBase>;

}  // namespace

void LoadingLayerBase::setHooks(Hooks hooks) {
    gameHooks = std::move(hooks);
}

bool LoadingLayerBase::init() {
    current = this;
    return true;
}

void LoadingLayerBase::onEnterFinished() {
    if (gameHooks.onReady) gameHooks.onReady();
}

void LoadingLayerBase::onExit() {
    if (gameHooks.onLeft) gameHooks.onLeft();
}
