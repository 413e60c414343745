/*
 * Keeps one set of loaded kinds and one of hidden kinds, and logs the requests. The sets are
 * independent: a kind counts as visible until it is hidden, loaded or not.
 */
#include "framework/services/AdsManager.h"

#include "engine/core/Log.h"

void AdsManager::preloadAds(int kind) {
    loaded_.insert(kind);
    engine::logLine("Ads: preload 0x%X", kind);
}

void AdsManager::removeAds(int kind) {
    loaded_.erase(kind);
    engine::logLine("Ads: remove 0x%X", kind);
}

void AdsManager::setVisiable(int kind, bool visible) {
    // A request that changes nothing isn't logged.
    if ((kind != kBanner && kind != kRectangle) || visible == isVisible(kind)) return;
    if (visible) {
        hidden_.erase(kind);
    } else {
        hidden_.insert(kind);
    }
    engine::logLine("Ads: %s 0x%X", visible ? "show" : "hide", kind);
}
