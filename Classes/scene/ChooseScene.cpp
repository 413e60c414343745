/*
 * Builds the chooser out of a layout, a figure for each model, a touch area over each figure, and
 * a logo. A number from 1 to kModelCount ties these together: it names the figure, banner and
 * voice, it is the area's tag, and it is what `take` stores as the model id, while the arrays are
 * indexed by that number less one. What was tapped last is kept in the areas themselves.
 * `touchLayerCall` reads an area's data to send a tap either to `preview`, which moves the mark to
 * that area, or to `take`, which stores the choice and leaves for the map.
 */
#include "Classes/scene/ChooseScene.h"

#include "Classes/component/depends/MenuSounds.h"
#include "Classes/component/depends/UtilSet.h"
#include "Classes/frame/Figure.h"
#include "Classes/frame/GameData.h"
#include "Classes/frame/PicturesAhead.h"
#include "Classes/frame/SceneEnterController.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "framework/layers/PopDialog.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Choose, {&ChooseScene::scene, &ChooseScene::preparePictures}};

/// In the design area.
struct Stand {
    Vec2 start;
    // Design units added to the start's x by the end of the slide; the sign gives the direction.
    float slide;
    Vec2 areaCentre;
    Size areaSize;
};

// Odd numbers come in from the left and even ones from the right. Each should end near its area:
// model 1 goes from -320 by 500 to 180, with its area centred on 200, and model 2 from 950 by -500
// to 450, with its area on 470. A change to a start or a slide needs the same change to the area.
constexpr std::array<Stand, ChooseScene::kModelCount> kStands{{
    {{-320, -280}, 500, {200, 545}, {140, 180}},
    {{950, -150}, -500, {470, 560}, {160, 205}},
    {{-310, -230}, 500, {215, 155}, {140, 560}},
    {{925, -210}, -500, {445, 155}, {150, 540}},
}};

constexpr const char* kBackground = "bg/choose.jpg";
constexpr const char* kLayout = "ui/select.csb";
/// The title's logo, which comes in over the chooser.
constexpr const char* kLogoLayout = "ui/home_logo.csb";
constexpr int kFirstModelZ = 10;
constexpr int kAreaZ = 100;
constexpr int kLogoZ = 102;
constexpr float kSlideSeconds = 1.5f;
constexpr float kLogoWaitSeconds = 0.5f;
constexpr float kLogoInSeconds = 1.35f;
constexpr float kVoiceSeconds = 2.5f;

std::string figureOf(int number) {
    return format("animation/choose/model_%d", number);
}
constexpr const char* kGreetingAnimation = "02";
/// The data of the area whose model is being previewed.
constexpr const char* kPreviewed = "touch";

/// Side by side, before the layout's own.
void prepareLargest() {
    textures().prepare({kBackground});
    std::vector<std::string> figures;
    for (int number = 1; number <= ChooseScene::kModelCount; ++number) {
        figures.push_back(figureOf(number));
    }
    prepareFigures(figures);
}

}  // namespace

void ChooseScene::preparePictures() {
    prepareLargest();
    preparePicturesIn({.layouts = {kLayout, kLogoLayout}});
}

bool ChooseScene::init() {
    // Has to come before the layout is loaded, or the background and figures would be loaded one
    // after another as they are needed. A scene that was prepared ahead asks for them here again.
    prepareLargest();
    if (!initWithCSBFile(kLayout)) return false;
    setBackground(kBackground);
    initUI();
    initModel();
    addLogo();
    // Reached only when the layout has loaded, so a chooser that fails to build leaves the
    // makeover in the game state as it was.
    GameData::getInstance()->startNewMakeover();
    return true;
}

void ChooseScene::initUI() {
    for (int number = 1; number <= kModelCount; ++number) showBanner(number, false);
}

void ChooseScene::showBanner(int number, bool visible) {
    Node* banner = findViewByName(getRootNode(), format("model_%d", number));
    if (banner) banner->setVisible(visible);
}

void ChooseScene::initModel() {
    for (int index = 0; index < kModelCount; ++index) {
        const Stand& stand = kStands[index];
        const int number = index + 1;
        SkeletonAnimation* model = createFigure(figureOf(number), kIdleAnimation,
                                                TQVisibleRect::getPositionAdapted(stand.start));
        // The move is relative, so it ends in the right place only because the figure was first
        // put at its adapted start.
        if (model) model->run(eased(ease::backInOut, moveBy(kSlideSeconds, {stand.slide, 0})));
        // Later models are drawn over earlier ones, from z 10 for the first to 13 for the fourth.
        addToContentLayer(model, kFirstModelZ + index);
        models_[index] = model;

        TouchLayer* area = TouchLayer::create(stand.areaSize);
        area->setName(format("area_%d", number));
        // With the models, so that it lies on hers on every shape of screen.
        area->setPosition(TQVisibleRect::getPositionAdapted(stand.areaCentre));
        area->setTouchEventCallBack(std::bind_front(&ChooseScene::touchLayerCall, this));
        // The tag is the model's number, which `touchLayerCall` passes on to `preview` or `take`.
        addChild(area, kAreaZ, number);
        areas_[index] = area;
    }
}

void ChooseScene::addLogo() {
    StudioLayer* logo = createWithCSB(kLogoLayout);
    if (!logo) return;
    addToUILayer(logo, kLogoZ);
    // The actions hold a reference of their own to the timeline, since they run long after this
    // method has returned.
    const Ref<Timeline> timeline = logo->getActionTimeLine();
    // The two waits add up: "in" starts after 0.5 s, and "standby" 1.35 s later, at 1.85 s.
    run(sequence(after(kLogoWaitSeconds, [timeline] { timeline->play("in"); }),
                 after(kLogoInSeconds, [timeline] { timeline->play("standby", true); })));
}

void ChooseScene::onEnter() {
    StudioLayer::onEnter();
    TQAudioUtil::getInstance()->playBackGroundMusic(kMenuMusic);
}

void ChooseScene::onEnterFinished() {
    // The flag is taken as it is read, so the title voice plays once for each chooser, however
    // often the scene is entered.
    if (std::exchange(titleVoiceDue_, false)) {
        TQAudioUtil::getInstance()->playVoice("homepage/title.mp3", Voice::Instruction);
    }
}

void ChooseScene::touchLayerCall(TouchLayer* area, TouchLayer::TouchEventType type) {
    if (type != TouchLayer::TouchEventType::ENDED) return;
    // Empty data means that this model isn't the one being previewed.
    area->getData().empty() ? preview(area->getTag()) : take(area->getTag());
}

void ChooseScene::preview(int number) {
    // Goes through all the models and not just the chosen one, so that at most one area is marked
    // and one banner shown. Tapping 1, then 2, then 1 previews three times and takes nobody; only
    // two taps in a row on the same model take her.
    for (int index = 0; index < kModelCount; ++index) {
        const bool chosen = index + 1 == number;
        areas_[index]->setData(chosen ? kPreviewed : "");
        showBanner(index + 1, chosen);
        if (SkeletonAnimation* model = models_[index]) {
            // Queued behind what is playing, not started at once. The others go back to idling,
            // and the chosen one gets her greeting queued after the idle.
            model->addAnimation(0, kIdleAnimation, true);
            if (chosen) model->addAnimation(0, kGreetingAnimation, true);
        }
    }
    playEffect(format("homepage/model%d.mp3", number), kVoiceSeconds);
}

void ChooseScene::take(int number) {
    UtilSet::getInstance()->lockScreen();
    GameData::getInstance()->setModelId(number);
    gotoNextScene();
}

void ChooseScene::playEffect(const std::string& path, float seconds) {
    // Taking the flag also closes the gate for the next call. A request that comes while it is
    // closed is dropped, not queued: a tap on another model within 2.5 s changes the preview but
    // brings no voice.
    if (!std::exchange(voiceReady_, false)) return;
    TQAudioUtil::getInstance()->playVoice(path, Voice::Answer);
    run(after(seconds, [this] { voiceReady_ = true; }));
}

void ChooseScene::gotoNextScene() {
    UtilSet::getInstance()->unlockScreen();
    SceneEnterController::getInstance()->enterMapScene();
}

bool ChooseScene::onBackKeyDown() {
    // The key counts as handled whatever the answer; only the callback leaves the scene.
    confirm(PopDialog::kAskHome, getUILayer(),
            [] { SceneEnterController::getInstance()->enterHomeScene(); });
    return true;
}
