/*
 * Shows the map of stations as a wide scrolling picture with a figure and a touch area for each
 * station and for the exit. init makes the scroll view first, because the scenery, figures and
 * areas all hang on mapContent_ inside it. After the first entry a tour scrolls along the map with
 * the screen locked, and endTour unlocks it. A tap goes through touchLayerCall, which looks up the
 * spot by the area's tag and either opens the station after a short wait or asks about going home.
 * Once stationChosen_ is set, further taps are ignored.
 */
#include "Classes/scene/MapScene.h"

#include <array>

#include "Classes/component/depends/GameHelper.h"
#include "Classes/component/depends/MenuSounds.h"
#include "Classes/component/depends/ScrollViewEx.h"
#include "Classes/component/depends/UIButtonLayer.h"
#include "Classes/frame/Figure.h"
#include "Classes/frame/SceneEnterController.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/PopDialog.h"
#include "framework/services/TQAudioUtil.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Map, {&MapScene::scene, &MapScene::preparePictures}};

using Entries = SceneEnterController;

/// A figure and its touch area, in the map's own coordinates.
struct Spot {
    int model;
    Vec2 figurePlace;
    Vec2 areaCentre;
    Size areaSize;
    /// Null for the exit.
    void (Entries::*enter)();
    /// Names the station's sound.
    const char* word;
};

/// An area's tag is its spot's index.
constexpr std::array<Spot, 6> kSpots{{
    {1, {1140, -200}, {1175, 215}, {130, 500}, &Entries::enterStyleScene, "hair style"},
    {2, {936, 350}, {925, 730}, {110, 500}, &Entries::enterWashScene, "hair wash"},
    {3, {3025, 330}, {3100, 670}, {105, 450}, &Entries::enterMakeupScene, "make up"},
    {4, {1760, 320}, {1715, 665}, {125, 560}, &Entries::enterDyeScene, "hair dye"},
    {5, {2370, -185}, {2340, 295}, {110, 610}, &Entries::enterMixWaterScene, "hair decoration"},
    {0, {255, 260}, {235, 540}, {100, 570}, nullptr, ""},
}};

struct Scenery {
    const char* file;
    Vec2 corner;
    int z;
};

// In front of the figures, which are added without a z, so these pieces can cover parts of them.
// The touch areas lie over both.
constexpr int kForegroundZ = 10;
constexpr int kAreaZ = 20;

constexpr std::array<Scenery, 4> kScenery{{
    {"bg/map.jpg", {0, 0}, 0},
    {"animation/map/replace/temp1.png", {1960, 0}, kForegroundZ},
    {"animation/map/replace/temp2.png", {635, -10}, kForegroundZ},
    {"animation/map/replace/temp3.png", {1775, 120}, kForegroundZ},
}};

std::string figureOf(const Spot& spot) {
    // Model 3 gives studio/animation/map/model_3, and preparePictures and initAnimation must use
    // the same name for the early decoding to serve.
    return format("studio/animation/map/model_%d", spot.model);
}

constexpr float kMapWidth = 3323;
constexpr float kRightTrim = 10;
/// How far the map reaches beyond the left end of its range; a bounce shows no more than that.
constexpr float kOverhang = 50;

constexpr float kTourSeconds = 8;
constexpr float kSettleSeconds = 4;
constexpr float kSettlePercent = 5;
constexpr float kOpenStationSeconds = 1.5f;

}  // namespace

bool MapScene::init() {
    if (!WNLayer::init()) return false;
    // Named before the sprites and figures below ask for them, also when nobody prepared the scene
    // ahead.
    preparePictures();
    initScrollView();
    initElements();
    initAnimation();
    buttonBar_ = UIButtonLayer::create("ui/btn.csb", true);
    buttonBar_->setMapBtnVisable(false);
    addToUILayer(buttonBar_);
    return true;
}

void MapScene::preparePictures() {
    std::vector<std::string> pictures;
    for (const Scenery& scenery : kScenery) pictures.emplace_back(scenery.file);
    textures().prepare(pictures);
    std::vector<std::string> figures;
    for (const Spot& spot : kSpots) figures.push_back(figureOf(spot));
    prepareFigures(figures);
}

void MapScene::initScrollView() {
    const float scale = GameHelper::getInstance()->getScale();
    const Size screen = director().getVisibleSize();
    scrollView_ = ScrollViewEx::create();
    scrollView_->setName("map");
    scrollView_->setContentSize(screen);
    // At scale 1 the range is 3323 - 10 = 3313 wide. The trim is taken after scaling, so it stays
    // 10 at any scale.
    scrollView_->setInnerContainerSize({kMapWidth * scale - kRightTrim, screen.height * scale});
    scrollView_->setClipping(false);
    scrollView_->setBounceLimit(kOverhang);
    addToContentLayer(scrollView_);
    scrollView_->jumpToPercent(ScrollView::kEnd);

    mapContent_ = Node::create();
    // This shift is not scaled, since it is a place in the inner container. Everything added to
    // mapContent_ is in the map's own units, which the scale below converts.
    mapContent_->setPosition({-kOverhang, 0});
    mapContent_->setScale(scale);
    scrollView_->getInnerContainer()->addChild(mapContent_);
}

void MapScene::initElements() {
    for (const Scenery& scenery : kScenery) {
        Sprite* picture = Sprite::create(scenery.file);
        // A picture that cannot be made is left out, and the rest of the map is still built.
        if (!picture) continue;
        picture->setAnchor({});
        picture->setPosition(scenery.corner);
        mapContent_->addChild(picture, scenery.z);
    }
}

void MapScene::initAnimation() {
    for (int tag = 0; tag < std::ssize(kSpots); ++tag) {
        const Spot& spot = kSpots[tag];
        mapContent_->addChild(createFigure(figureOf(spot), kIdleAnimation, spot.figurePlace));
        TouchLayer* area = TouchLayer::create(spot.areaSize);
        area->setName(format("area_%d", tag));
        area->setPosition(spot.areaCentre);
        area->setTouchEventCallBack(std::bind_front(&MapScene::touchLayerCall, this));
        // The tag must stay the index in kSpots, because touchLayerCall and openStation use it to
        // look up the spot without checking its range.
        mapContent_->addChild(area, kAreaZ, tag);
    }
}

void MapScene::onEnter() {
    WNLayer::onEnter();
    // Each entry starts from the far end, where the tour begins.
    scrollView_->jumpToPercent(ScrollView::kEnd);
    TQAudioUtil::getInstance()->playBackGroundMusic(kMenuMusic);
}

void MapScene::onEnterFinished() {
    buttonBar_->playEnterAction();
    // The exchange reads and sets the flag in one step, so coming back to this scene does not
    // start the tour again.
    if (!std::exchange(_firstIn, true)) startTour();
}

void MapScene::startTour() {
    scrollView_->scrollToPercent(ScrollView::kStart, kTourSeconds, /*easeOut=*/false);
    // Scheduled before the direct call, because update unschedules itself once it has the lock. In
    // the other order it would go on running after succeeding.
    scheduleUpdate();
    // A finger that lands before the next step's update would stop the tour for good.
    update(0);
    // As long as the scroll itself, so the settling starts when the map has reached its other end.
    run(after(kTourSeconds, [this] { endTour(); }));
    TQAudioUtil::getInstance()->playVoice("map/map_guide.mp3", Voice::Instruction);
}

void MapScene::update(float /*seconds*/) {
    // The lock goes to the running scene, which must be the map's own and not the fade into it.
    if (director().getRunningScene() != getParent()) return;
    GameHelper::getInstance()->lockScreen();
    // One lock is enough, and endTour releases it, so the updates stop here.
    unscheduleUpdate();
}

void MapScene::endTour() {
    // Eases from the start to 5 percent. The lock is released at once, so the player need not wait
    // out these 4 seconds.
    scrollView_->scrollToPercent(kSettlePercent, kSettleSeconds, /*easeOut=*/true);
    GameHelper::getInstance()->unLockScreen();
}

void MapScene::touchLayerCall(TouchLayer* area, TouchLayer::TouchEventType type) {
    // The lock keeps new touches out, but not a second finger that was already down.
    if (type != TouchLayer::TouchEventType::ENDED || stationChosen_) return;
    GameHelper::getInstance()->lockScreen();
    scrollView_->unscheduleUpdate();
    logLine("touch ~~~ %d", area->getTag());
    // A station keeps the lock until the scene changes. The exit is the one spot with a null entry
    // and goes on below.
    if (kSpots[area->getTag()].enter) return openStation(*area);

    // The dialog has to be answered by touch, so the lock goes first. stationChosen_ stays false,
    // and the areas work again if the player decides to stay.
    GameHelper::getInstance()->unLockScreen();
    confirm(PopDialog::kAskHome, getUILayer(),
            [] { Entries::getInstance()->enterHomeSceneWithCrossPromo(); });
}

void MapScene::openStation(TouchLayer& area) {
    const Spot& spot = kSpots[area.getTag()];
    // Set before the wait, so that a second finger cannot choose another station during it.
    stationChosen_ = true;
    if (Node* sparkle = ParticleSystem::create("particle/map_enter4.plist")) {
        // In the area's own coordinates: the first area is 130 by 500, so its sparkle sits at 65,
        // 250.
        sparkle->setPosition(area.getContentSize().centre());
        area.addChild(sparkle);
    }
    // The word is part of the file name, spaces included, as in map/hair dye.mp3.
    TQAudioUtil::getInstance()->playVoice(format("map/%s.mp3", spot.word), Voice::Answer);
    // The wait leaves time for the sparkle and the voice before the scene changes.
    run(after(kOpenStationSeconds, std::bind_front(spot.enter, Entries::getInstance())));
}

bool MapScene::onBackKeyDown() {
    // The back key asks the same question as the exit, but enters the title by the plain call,
    // without the cross promotion.
    confirm(PopDialog::kAskHome, getUILayer(), [] { Entries::getInstance()->enterHomeScene(); });
    return true;
}
