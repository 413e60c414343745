#include "Classes/frame/AppDelegate.h"

#include "Classes/frame/GameData.h"
#include "Classes/frame/LoadingLayer.h"
#include "Classes/frame/SceneEnterController.h"
#include "engine/audio/Audio.h"
#include "engine/files/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/services/AdsManager.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

constexpr Size kDesignSize{640, 960};

/// The start-up hook, where a port registers the packages of its platform. The desktop has none.
int registerPlatformPackages() {
    return 0;
}

}  // namespace

Application& engine::createApplication() {
    static auto& application = *new AppDelegate;
    return application;
}

SurfaceAttributes AppDelegate::getSurfaceAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::onLaunch() {
    TQVisibleRect::setupVisibleRect(kDesignSize.width, kDesignSize.height);
    director().setFrameInterval(kStepSeconds);
    registerPlatformPackages();
    for (const auto kind :
         {AdsManager::kBanner, AdsManager::kCrossPromo, AdsManager::kRewardedVideo}) {
        AdsManager::getInstance()->preloadAds(kind);
    }
    files().setSearchPaths({"ui", "content", "studio", "sound", "particle"});
    // The first screens' pictures all at once, so that the first frame comes sooner; the splash's
    // first, since the first frame waits for it.
    SceneEnterController::preparePictures(Destination::Splash);
    LoadingLayer::preparePictures();
    // Its base keeps it, and so its pictures, ready for the first loading screen. That is shown
    // three seconds on, so its pictures are put in as they are decoded, not in the first frame.
    {
        const TextureCache::Batch pictures(TextureCache::Batch::End::PutsInLater);
        LoadingLayer::create();
    }
    GameData::getInstance()->initData();
    director().runScene(SceneEnterController::makeScene(Destination::Splash));
    return true;
}

void AppDelegate::onBackground() {
    director().stopAnimation();
    audio().pauseMusic();
    audio().stopAllEffects();
}

void AppDelegate::onForeground() {
    director().startAnimation();
    audio().resumeMusic();
}
