/*
 * Builds the title screen from two layouts, a background and a figure, and leads on to the choose
 * scene. Both ways of making it name the largest pictures for decoding first, ahead of time in
 * preparePictures or at the start of init. Entering starts the menu music, and the end of the
 * entry plays the logo's animation once and then its loop. A press of the play button ends in
 * gotoNextScene, which lets only the first one through by setting leaving_.
 */
#include "Classes/scene/HomeScene.h"

#include "Classes/component/depends/MenuSounds.h"
#include "Classes/component/depends/MoreGames.h"
#include "Classes/component/depends/UtilSet.h"
#include "Classes/frame/Figure.h"
#include "Classes/frame/GameData.h"
#include "Classes/frame/PicturesAhead.h"
#include "Classes/frame/SceneEnterController.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/layers/PopDialog.h"
#include "framework/services/KVRMoreGameButton.h"
#include "framework/services/KVRMoreGameManager.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Home, {&HomeScene::scene, &HomeScene::preparePictures}};

constexpr int kMoreGamesZ = 200;
constexpr int kPlayLayoutZ = 999;
constexpr float kMoreGamesMargin = 18;
constexpr Vec2 kFigurePlace{240, -160};
constexpr const char* kBackground = "bg/home.jpg";
constexpr const char* kLogoLayout = "ui/home_logo.csb";
constexpr const char* kPlayLayout = "ui/home_play.csb";
constexpr const char* kFigure = "animation/home";
constexpr float kLogoInSeconds = 0.9f;
constexpr float kLeaveSeconds = 0.3f;

/// Side by side, before the layout's own.
void prepareLargest() {
    textures().prepare({kBackground});
    prepareFigures({kFigure});
}

}  // namespace

void HomeScene::preparePictures() {
    prepareLargest();
    preparePicturesIn({.layouts = {kLogoLayout, kPlayLayout}});
}

bool HomeScene::init() {
    prepareLargest();
    // Without the logo layout there is nothing to add the rest to, so init gives up here.
    if (!initWithCSBFile(kLogoLayout)) return false;
    setBackground(kBackground);
    GameData::getInstance()->clearAllData();
    addMoreGamesButton();
    addPlayLayout();
    addToContentLayer(
        createFigure(kFigure, "home_animation", TQVisibleRect::getPositionAdapted(kFigurePlace)));
    return true;
}

void HomeScene::addMoreGamesButton() {
    auto* button = KVRMoreGameButton::create(false);
    const Vec2 half = button->getContentSize().centre();
    // The place is that of the button's centre: a button 100 wide has it 18 + 50 = 68 in from the
    // right edge, which leaves the margin of 18.
    button->setPosition(
        {getContentSize().width - kMoreGamesMargin - half.x, kMoreGamesMargin + half.y});
    button->setClickCall([this] { clickedMoreGameButton(); });
    addChild(button, kMoreGamesZ);
}

void HomeScene::addPlayLayout() {
    Layout* layout = Layout::load(kPlayLayout);
    // A missing layout costs the title its play button, but init still succeeds.
    if (!layout) return;
    addChild(layout, kPlayLayoutZ);
    layout->getTimeline()->play("standby", true);
    findViewByName<Button>(layout, "play_0", std::bind_front(&HomeScene::onButtonClick, this));
}

void HomeScene::onEnter() {
    StudioLayer::onEnter();
    TQAudioUtil::getInstance()->playBackGroundMusic(kMenuMusic);
}

void HomeScene::onEnterFinished() {
    getActionTimeLine()->play("in");
    run(after(kLogoInSeconds, [this] { getActionTimeLine()->play("standby", true); }));
}

void HomeScene::onExit() {
    // The manager is shared and outlives this scene, so its delegate is cleared on the way out.
    KVRMoreGameManager::getInstance()->setDelegate(nullptr);
    StudioLayer::onExit();
}

void HomeScene::onButtonClick(Widget* /*sender*/, TouchPhase phase) {
    if (phase == TouchPhase::Ended) gotoNextScene();
}

void HomeScene::gotoNextScene() {
    // This comes before the check on leaving_, so repeated taps still click.
    TQAudioUtil::getInstance()->playEffect(kButtonSound, false);
    // A double tap would start the fade over again.
    if (std::exchange(leaving_, true)) return;
    // The callback captures nothing of the scene, so it does not depend on the scene being alive
    // 0.3 seconds later.
    UtilSet::getInstance()->delayInvoked(
        kLeaveSeconds, [](float) { SceneEnterController::getInstance()->enterChooseScene(); });
}

void HomeScene::clickedMoreGameButton() {
    showMoreGames();
}

bool HomeScene::onBackKeyDown() {
    confirm(PopDialog::kAskQuit, getUILayer(), [] { director().end(); });
    return true;
}
