#include "framework/services/KVRMoreGameManager.h"

#include "framework/layers/PicturePanel.h"
#include "framework/services/KVRMoreGameButton.h"

KVRMoreGameManager* KVRMoreGameManager::getInstance() {
    static auto* const instance = new KVRMoreGameManager;
    return instance;
}

void KVRMoreGameManager::show(Animation /*animation*/) {
    PicturePanel::show("ui/services/more_panel.png");
}

KVRMoreGameButton* KVRMoreGameManager::getDelegate() const {
    return delegate_;
}

void KVRMoreGameManager::setDelegate(KVRMoreGameButton* button) {
    delegate_ = button;
}
