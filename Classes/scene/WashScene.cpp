/*
 * Runs the hair-wash station on one armature that carries the looks of the hair as separate bones,
 * so a tool changes the hair by fading bones in or out. The touch, begin, move and end callbacks
 * handle the arrow, the soaking, the foam and the sounds, while the logic callbacks start and stop
 * the conditioner and the drying. Which bones show is itself state: the rinse and dryer code reads
 * it to decide what comes next. Tools are known by page and index, so the places named here must
 * agree with the tool table.
 */
#include "Classes/scene/WashScene.h"

#include <random>

#include "Classes/component/depends/UIButtonLayer.h"
#include "Classes/frame/GameData.h"
#include "Classes/frame/PicturesAhead.h"
#include "Classes/frame/SceneEnterController.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Environment.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "framework/services/Analytics.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"
#include "framework/tools/logics/Logic_3.h"
#include "framework/tools/logics/Logic_4.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Wash, {&WashScene::scene, &WashScene::preparePictures}};

// The space before the dot is part of the file's name, as is the one that ends the armature's name
// in initModel; trimming either would ask for something else.
constexpr const char* kModelFile = "animation/hair_wash/spa .ExportJson";
constexpr Vec2 kModelPlace{320, 480};

// This look also comes back after a rinse: soakHair fades it in with the water, and moveUpdate
// takes it as the sign that the first step of drying is due.
constexpr const char* kUnwashedHair = "hair_1";
constexpr const char* kWetHair = "hair_2";
constexpr const char* kDryHair = "hair_3";
constexpr const char* kWater = "water";
constexpr const char* kConditioner = "conditioner";

/// Each bone that differs from model to model, and the folder of its pictures.
constexpr std::pair<const char*, const char*> kSkinFolders[] = {{kUnwashedHair, "hair_d"},
                                                                {kWetHair, "hair_wet"},
                                                                {kDryHair, "hair_dry"},
                                                                {"model", "hairSalon"}};

constexpr const char* kBackground = "bg/wash.jpg";
constexpr const char* kToolTable = "content/hair_spa/washConfig.csv";

/// Each such bone and the chosen model's picture for it. With no model chosen, the first one sits
/// in.
std::vector<std::pair<std::string, std::string>> skinPictures() {
    // An id of 0 becomes 1, so hair_2 then takes ".../replace/hair_wet/1.png"; with id 3 it takes
    // "3.png" from the same folder.
    const int number = std::max(GameData::getInstance()->getModelId(), 1);
    std::vector<std::pair<std::string, std::string>> skins;
    for (const auto& [bone, folder] : kSkinFolders) {
        skins.emplace_back(bone,
                           format("studio/animation/hair_wash/replace/%s/%d.png", folder, number));
    }
    return skins;
}

// Page first, then the index in it, both from 1: this is the fourth tool of page one, after the
// three shampoos.
constexpr ToolPlace kRinseTool{1, 4};
constexpr ToolPlace kConditionerTool{2, 1};
constexpr ToolPlace kSecondRinseTool{2, 2};
constexpr ToolPlace kDryerTool{3, 1};
constexpr ToolPlace kNextTool{3, 2};

constexpr Vec2 kArrowPlace{550, 900};
constexpr Vec2 kArrowNod{-30, -20};
constexpr float kArrowNodSeconds = 0.5f;
constexpr int kArrowNods = 2;
constexpr int kArrowZ = 10;
constexpr int kFoamZ = 10;

// In seconds.
constexpr float kQuickFade = 1;
constexpr float kSlowFade = 2;
constexpr float kConditionerRinse = 3;
// Half a second longer than the slow fade, so the clock appears once the conditioner is fully on.
constexpr float kClockDelay = 2.5f;
constexpr float kLeaveDelay = 0.3f;
constexpr float kWaterSoundLength = 3.5f;
constexpr float kShampooSoundLength = 1.8f;
constexpr float kPraiseLength = 3;

constexpr const char* kDryingKey = "moveUpdate";
// Counted by frames, not by time: passing 1 takes about a hundred frames, however long they last.
constexpr float kDryingPerFrame = 0.01f;

/// The background and the four skins are the station's largest pictures: they are decoded side by
/// side while the rest is built.
void prepareLargest() {
    std::vector<std::string> pictures{kBackground};
    for (const auto& [bone, picture] : skinPictures()) pictures.push_back(picture);
    textures().prepare(pictures);
}

}  // namespace

WashScene::~WashScene() {
    armatureData().removeFile(kModelFile);
}

void WashScene::preparePictures() {
    prepareLargest();
    preparePicturesIn({.armatures = {kModelFile},
                       .layouts = {kStationLayout, kButtonLayout},
                       .toolTables = {kToolTable}});
}

bool WashScene::init() {
    prepareLargest();
    initWithNoFile();
    setBackground(kBackground);
    initUI();
    initTool({.table = kToolTable}, [this](Tool* tool) { toolClick(tool); });
    return true;
}

void WashScene::initModel() {
    modelFile_ = kModelFile;
    model_ = Armature::load(kModelFile, "spa ");
    if (!model_) return;
    TQVisibleRect::setPosition(model_, kModelPlace.x, kModelPlace.y);
    addToContentLayer(model_);
    model_->playIndex(0);
}

void WashScene::replaceModel() {
    // The armature leaves these bones blank, which spares loading a girl who is replaced at once.
    for (const auto& [bone, picture] : skinPictures()) changeBoneSkin(bone, picture);
}

// Leaves hair_1 as the hair that shows. The water must start hidden, since toolBegin soaks the
// hair only while it is.
void WashScene::preHideModel() {
    for (const char* bone : {kWetHair, kDryHair, kWater, "bg_hairspa", kConditioner, "bg"}) {
        hideBone(bone);
    }
}

void WashScene::initUI() {
    Station::initUI();
    layoutNode = Layout::load(kStationLayout);
    addToUILayer(layoutNode);
    if (layoutNode) layoutTimeline = layoutNode->getTimeline();
}

void WashScene::onEnter() {
    Station::onEnter();
    if (buttonLayer) buttonLayer->playEnterAction();
    if (layoutTimeline) layoutTimeline->play("in");
    Analytics::sendScreenEvent("vivelle_noncore_hairwash");
}

void WashScene::onEnterFinished() {
    TQAudioUtil::getInstance()->playBackGroundMusic("hairwash/hairwash_bg.mp3");
    TQAudioUtil::getInstance()->playVoice("hairwash/hairwash_guide.mp3", Voice::Instruction);
}

// Seeds a new generator for the call, so no state is kept between calls. `low` must not exceed
// `high`, as the distribution requires.
int WashScene::quickRandom(int low, int high) {
    std::mt19937 generator(randomSeed());
    return std::uniform_int_distribution(low, high)(generator);
}

bool WashScene::isShampoo(const Tool* tool) const {
    return isAtAny(tool, {{1, 1}, {1, 2}, {1, 3}});
}

// One flag makes the two arrows take turns. The first shampoo touched shows an arrow and sets it,
// and further shampoos then show none; the conditioner shows the next arrow and clears it, after
// which a shampoo would show one again.
bool WashScene::touchTool(Tool* tool) {
    if (arrowShown ? isAt(tool, kConditionerTool) : isShampoo(tool)) {
        showGuideArrow();
        arrowShown = !arrowShown;
    }
    return true;
}

void WashScene::showGuideArrow() {
    Sprite* arrow = Sprite::create("studio_ui/hair/guide_jiantou.png");
    if (!arrow) return;
    arrow->setName("guide_arrow");
    arrow->setPosition(kArrowPlace);
    addChild(arrow, kArrowZ);
    // Two nods of two half-second moves take 2 seconds, from (550, 900) to (520, 880) and back,
    // and then the arrow removes itself.
    arrow->run(sequence(repeat(kArrowNods, sequence(moveBy(kArrowNodSeconds, kArrowNod),
                                                    moveBy(kArrowNodSeconds, -kArrowNod))),
                        removeSelf()));
}

void WashScene::toolBegin(Tool* tool) {
    // Once the water shows, picking up a rinse again does not restart the fades and the sound. The
    // last step of drying takes the water away, and a rinse can soak the hair anew.
    if (isAtAny(tool, {kRinseTool, kSecondRinseTool}) && !isBoneShow(kWater)) soakHair();
    if (isShampoo(tool)) playEffect("hairwash/spa_shampoo.mp3", kShampooSoundLength);
}

// Takes the hair back to the start of drying from either later look, since both the dry and the
// wet bone give way here.
void WashScene::soakHair() {
    fadeBoneSkinOver(kWater, {kDryHair}, kQuickFade);
    fadeBoneSkinOut(kWetHair, kSlowFade);
    fadeBoneSkinIn(kUnwashedHair, kSlowFade);
    playEffect("hairwash/morewater.mp3", kWaterSoundLength);
}

void WashScene::toolMove(Tool* tool) {
    const auto* lather = isShampoo(tool) ? dynamic_cast<Logic_3*>(tool->getLogic()) : nullptr;
    if (!lather) return;
    // Done at every move, so that foam which has joined the results since the last one is raised
    // too.
    for (Node* foam : lather->getLogicResults()) foam->setZ(kFoamZ);
}

void WashScene::toolEnd(Tool* /*tool*/) {
    const char* praise = quickRandom(1, 2) == 1 ? "relax.mp3" : "that's nice.mp3";
    playPraise(format("hairsalon/%s", praise), kPraiseLength);
}

void WashScene::toolClick(Tool* tool) {
    if (isAt(tool, kNextTool)) leaveSoon(kLeaveDelay, &SceneEnterController::enterStyleScene);
}

void WashScene::logicBegin(const LogicData& report) {
    if (isAt(report.tool, kDryerTool)) {
        // The water stays until the hair is dry, so a dryer put down between the two steps can be
        // taken up again; on dry hair it does nothing.
        if (isBoneShow(kWater)) startDrying(*report.tool);
    } else if (isAt(report.tool, kSecondRinseTool)) {
        // The flag stays set after this rinse, which is what keeps the conditioner from being
        // applied a second time.
        if (conditionerOn) fadeBoneSkinOut(kConditioner, kConditionerRinse);
    } else if (isAt(report.tool, kConditionerTool)) {
        if (!conditionerOn) applyConditioner();
    }
}

void WashScene::logicDone(const LogicData& report) {
    if (isShampoo(report.tool)) handFoamToRinse(*report.tool);
    if (isAt(report.tool, kDryerTool)) stopDrying();
}

void WashScene::handFoamToRinse(const Tool& shampoo) {
    const Tool* rinseTool = toolAt(kRinseTool);
    auto* rinse = rinseTool ? dynamic_cast<Logic_4*>(rinseTool->getLogic()) : nullptr;
    OperateLogic* lather = shampoo.getLogic();
    if (!rinse || !lather) return;
    // The foam must be handed over before the shampoo's results are cleared, or there would be
    // none left to give. Without a rinse logic the foam stays with the shampoo.
    rinse->addNode(lather->getLogicResults());
    lather->forceClearResult();
}

void WashScene::applyConditioner() {
    fadeBoneSkinIn(kConditioner, kSlowFade);
    // Set at once, not when the fade ends, so that using the tool again meanwhile changes nothing.
    conditionerOn = true;

    const Ref<Layout> clock = Layout::load("alarm_clock.csb");
    if (clock) clock->setVisible(false);
    addToContentLayer(clock);
    // The clock is loaded ahead and hidden, and the reference in the lambda keeps it alive through
    // the wait. The ticking is heard even if its layout could not be loaded.
    run(after(kClockDelay, [clock] {
        TQAudioUtil::getInstance()->playEffect("hairwash/Clock Ticking.mp3");
        if (!clock) return;
        clock->setVisible(true);
        clock->getTimeline()->playFromStart();
    }));
}

void WashScene::startDrying(Tool& dryer) {
    if (!dryer.isVisible()) {
        dryer.setVisible(true);
        if (dryer.getLogic()) dryer.getLogic()->dataRefresh();
    }
    dryState = DryState::Drying;
    // An interval of 0 means every frame; the key lets stopDrying cancel it.
    schedule(kDryingKey, 0, [this](float seconds) { moveUpdate(seconds); });
}

// Leaves dryTimer as it is, so drying that stops at 0.6 needs only a little over 0.4 more when it
// resumes.
void WashScene::stopDrying() {
    dryState = DryState::Idle;
    unschedule(kDryingKey);
}

// After a rinse, hair_1 and the water show. When the timer passes 1, hair_2 replaces hair_1 and
// the count restarts; when it passes 1 again, hair_3 replaces both hair_2 and the water. Nothing
// is damp then, so further frames change no bone.
void WashScene::moveUpdate(float /*seconds*/) {
    dryTimer += kDryingPerFrame;
    const bool isDamp = isBoneShow(kWater) || isBoneShow(kWetHair);
    if (dryState != DryState::Drying || !isDamp || dryTimer <= 1) return;

    if (isBoneShow(kUnwashedHair)) {
        fadeBoneSkinOver(kWetHair, {kUnwashedHair}, kQuickFade);
        dryTimer = 0;
    } else if (isBoneShow(kWetHair)) {
        fadeBoneSkinOver(kDryHair, {kWater, kWetHair}, kQuickFade);
        dryTimer = 0;
    }
}
