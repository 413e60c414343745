/*
 * Shows one fixed panel and remembers the button that was last set as delegate.
 */
#include "framework/services/KVRMoreGameManager.h"

#include "framework/services/KVRMoreGameButton.h"
#include "framework/services/ServicePanel.h"

KVRMoreGameManager* KVRMoreGameManager::getInstance() {
    static auto* const instance = new KVRMoreGameManager;
    return instance;
}

void KVRMoreGameManager::show(Animation /*animation*/) {
    showServicePanel("ui/services/more_panel.png");
}

KVRMoreGameButton* KVRMoreGameManager::getDelegate() const {
    return delegate_;
}

void KVRMoreGameManager::setDelegate(KVRMoreGameButton* button) {
    // Held weakly, so the manager doesn't keep a button alive once its screen is gone.
    delegate_ = button;
}
