#include "Classes/scene/StyleScene.h"

#include "Classes/component/effect/MyLogic/HairMask.h"
#include "Classes/component/effect/MyLogic/HairPicker.h"
#include "Classes/frame/SceneEnterController.h"
#include "Classes/scene/StationSounds.h"
#include "Classes/scene/station/ModelDressing.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "framework/tools/Logic_MakeUp.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Style, {&StyleScene::scene, &StyleScene::preparePictures}};

constexpr const char* kBackground = "bg/hair_style.jpg";
constexpr const char* kToolTable = "hair_style/styleConfig.csv";

constexpr ToolPlace kScissors{1, 1};
constexpr ToolPlace kGrowSpray{1, 2};
constexpr ToolPlace kStraightener{2, 1};
constexpr ToolPlace kCurlingIron{2, 2};
constexpr ToolPlace kBraidTool{3, 1};
constexpr ToolPlace kBunTool{3, 2};
constexpr ToolPlace kNextTool{3, 3};
constexpr std::pair<ToolPlace, ToolPlace> kToolPairs[] = {
    {kScissors, kGrowSpray}, {kStraightener, kCurlingIron}, {kBraidTool, kBunTool}};

constexpr const char* kLengthChange = "length";
constexpr const char* kStyleChange = "style";

constexpr int kFringe = 5;
constexpr int kStartPage = 6;
constexpr float kLeaveDelay = 0.1f;
constexpr float kGrowDelay = 0.6f;
constexpr float kScissorsSoundSeconds = 2;
constexpr float kGrowSoundSeconds = 3.5f;
/// A partner comes back when the tool's animation is all but over.
constexpr float kPartnerDelay = 1.1f;
constexpr float kPiecePartnerDelay = 0.2f;
constexpr int kPartnerAction = 1;
constexpr Vec2 kCurlingIronShift{-220, 0};

/// On the page of the braids and buns the model steps back, so that they are seen whole.
constexpr int kPiecePage = 3;
constexpr float kPieceScale = 0.75f;
constexpr float kZoomSeconds = 0.25f;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

/// The pictures of braids and buns lie in the dye station's folders.
bool isPieceType(const std::string& type) {
    return contains(type, "hair_dye");
}

}  // namespace

StyleScene::StyleScene()
    : HairStation({.screenName = "vivelle_noncore_hairstyle",
                   .guideVoice = "sound/hairstyle/hairstyle_guide.mp3",
                   .music = "hairstyle/hairstyle_bg.mp3"}) {}

void StyleScene::preparePictures() {
    GridStation::preparePictures(kBackground, kToolTable);
}

bool StyleScene::init() {
    initStation(kBackground);
    initData();
    initTool({.table = kToolTable, .startPage = kStartPage});
    if (model_) prepareHairMask(*model_);
    return true;
}

void StyleScene::initUI() {
    // Here the grid stays while the settings list is open.
    Station::initUI();
}

void StyleScene::initData() {
    GameData& data = *GameData::getInstance();
    data.initData();
    data.clearMask();
    // Highlights belong to the hair that they were painted on.
    data.setMakeUpSprite(nullptr);
    for (int n = 1; n <= kHairSections; ++n) {
        data.setMakeUpSprites(strandBone(n), nullptr);
        partStraight[partBone(n)] = recordOf(partBone(n)).style == kStraightStyle;
    }
    HairStation::initData();
}

void StyleScene::replaceModel() {
    if (model_) dressBody(*model_);
}

std::string StyleScene::getIconPath(const std::string& type) {
    return isPieceType(type) ? format("content/%s/icon", type.c_str())
                             : HairStation::getIconPath(type);
}

void StyleScene::onExit() {
    // The dye station shows the piece that was chosen last, even if another was rubbed in. The
    // stations after it go by the picture, which must be of the same piece.
    if (!partsShown) GameData::getInstance()->setColorPath(piecePath);
    HairStation::onExit();
}

bool StyleScene::offersItems(const Tool* tool) const {
    return isAt(tool, kCurlingIron) || isPieceTool(tool);
}

bool StyleScene::isPieceTool(const Tool* tool) const {
    return isAtAny(tool, {kBraidTool, kBunTool});
}

Tool* StyleScene::partnerOf(const Tool* tool) const {
    for (const auto& [first, second] : kToolPairs) {
        if (isAt(tool, first)) return toolAt(second);
        if (isAt(tool, second)) return toolAt(first);
    }
    return nullptr;
}

bool StyleScene::touchTool(Tool* tool) {
    // The sections have other shapes after each cut, so every touch starts with the newest mask.
    Image* mask = GameData::getInstance()->getPixelMask();
    if (!tool || !mask) return true;
    if (auto* picker = dynamic_cast<HairPicker*>(tool->getLogic())) picker->updateMask(mask);
    return true;
}

void StyleScene::takeUp(Tool& tool) {
    if (offersItems(&tool)) openGridFor(tool);
    if (isAt(&tool, kStraightener)) closeGrid();
    if (Tool* partner = partnerOf(&tool)) {
        partner->stopAction(kPartnerAction);
        partner->setVisible(false);
    }
}

void StyleScene::toolMove(Tool* tool) {
    if (isPieceTool(tool)) praise();
}

void StyleScene::toolEnd(Tool* tool) {
    if (isAt(tool, kScissors)) playEffect("hairstyle/Scissors.mp3", kScissorsSoundSeconds);
    if (isAt(tool, kGrowSpray)) playEffect("hairstyle/growfast.mp3", kGrowSoundSeconds);
    if (Tool* partner = partnerOf(tool)) {
        const float seconds = isPieceTool(tool) ? kPiecePartnerDelay : kPartnerDelay;
        partner->run(sequence(delay(seconds), setShown(true)), kPartnerAction);
    }
}

void StyleScene::toolClick(Tool* tool) {
    if (isAt(tool, kNextTool)) leaveSoon(kLeaveDelay, &SceneEnterController::enterDyeScene);
    if (offersItems(tool)) HairStation::toolClick(tool);
    if (isAt(tool, kStraightener)) closeGrid();
}

void StyleScene::itemClick(GridView* /*grid*/, int index) {
    if (!currentTool_) return;
    playCurrentToolClick();
    if (auto* logic = dynamic_cast<Logic_MakeUp*>(currentTool_->getLogic())) {
        logic->updateIndex(index);
        return;
    }
    praise();
    if (const std::string& type = currentTool_->getToolBean().targetPath; isPieceType(type)) {
        choosePiece(type, index);
    } else {
        // Style 1 is the natural wave, which the grid does not offer.
        curlStyle = index + 1;
    }
    if (adapter_) adapter_->setChoose(index);
}

void StyleScene::choosePiece(const std::string& type, int index) {
    const bool bun = contains(type, "bun");
    moveCounter = 0;
    piecePath = format("%s/1/%d.png", type.c_str(), index);
    (bun ? bunChosen : braidChosen) = true;
    GameData::getInstance()->setBunInId(bun ? index : -1);
    GameData::getInstance()->setBraidsId(bun ? -1 : index);
}

void StyleScene::pageChange(int page) {
    HairStation::pageChange(page);
    if (!partsShown) showParts(true);
    if (!model_) return;
    if (page == kPiecePage) {
        model_->run(scaleTo(kZoomSeconds, kPieceScale));
    } else if (model_->getScale() != 1) {
        // Also in mid-zoom: the section pickers only find the hair at its full size.
        model_->stopAllActions();
        model_->run(scaleTo(kZoomSeconds, 1));
    }
}

void StyleScene::logicMove(const LogicData& report) {
    if (!contains(report.boneName, kChosenPieceBone) || !countRub()) return;
    if ((isAt(currentTool_, kBraidTool) && braidChosen) || bunChosen) {
        fadeBoneSkinIn(report.boneName, kPieceFadeSeconds);
    }
}

void StyleScene::logicDone(const LogicData& report) {
    const std::string& part = report.boneName;
    logLine("%s , index = %d", part.c_str(), partNumber(part));
    if (isAt(report.tool, kScissors)) cut(part);
    if (isAt(report.tool, kGrowSpray)) grow(part);
    if (isAt(report.tool, kStraightener)) shape(part, true);
    if (isAt(report.tool, kCurlingIron)) shape(part, false);
    if (isPieceTool(report.tool)) changeState(part, false);
}

void StyleScene::cut(const std::string& part) {
    const Vec2 snip = getStartPos(part);
    if (!changeData(part, false)) return;
    changeClothesLater(kPartChangeDelay, kLengthChange, part);
    GameData::getInstance()->setMapInnerPos(snip);
    GameData::getInstance()->setAnimationFlag(true);
}

void StyleScene::grow(const std::string& part) {
    const int level = partLengths[part];
    if (!changeData(part, true)) return;
    logLine("%d", level);
    changeClothesLater(kGrowDelay, kLengthChange, part);
    GameData::getInstance()->setAnimationFlag(true);
}

void StyleScene::shape(const std::string& part, bool straight) {
    changeState(part, straight);
    changeClothesLater(kPartChangeDelay, kStyleChange, part);
    requestSweep(part, straight ? Vec2{} : kCurlingIronShift);
    GameData::getInstance()->setAnimationPath(straight ? "hair_style/tool/straightener_1.png"
                                                       : "hair_style/tool/curling-iron_1.png");
}

void StyleScene::changeClothesLater(float seconds, const std::string& kind,
                                    const std::string& part) {
    // Its picture is decoded meanwhile, so that the frame of the change, which may also rebuild
    // the mask, only makes the texture.
    if (model_ && model_->getBone(part)) {
        textures().prepare({partPicture(partNumber(part), hairAfter(kind, part))});
    }
    run(after(seconds, [this, kind, part] { changeClothes(kind, part, partNumber(part)); }));
}

_HairData StyleScene::hairAfter(const std::string& kind, const std::string& part) {
    const int curl = kind == kLengthChange ? recordOf(part).style : curlStyle;
    return {kPureColour, getState(part) ? kStraightStyle : curl, colorNumber, partLengths[part]};
}

bool StyleScene::changeClothes(const std::string& kind, const std::string& part, int number) {
    if (!expectModel()) return false;
    GameData::getInstance()->setIsPiece(true);
    Bone* bone = model_->getBone(part);
    if (!bone) return false;
    changePart(*bone, part, number, hairAfter(kind, part));
    // Only the scissors and the grow spray renew the mask themselves, but curls change it too.
    if (kind == kStyleChange) GameData::getInstance()->setPixelMask(buildHairMask(*model_));
    return true;
}

bool StyleScene::getState(const std::string& part) const {
    const auto state = partStraight.find(part);
    return state != partStraight.end() && state->second;
}

Vec2 StyleScene::getStartPos(const std::string& part) {
    // The fringe is high on the head at any length.
    if (partNumber(part) == kFringe) return {150, 690};
    switch (partLengths[part]) {
        case kLongestHair:
            return {150, 150};
        case kLongestHair - 1:
            return {150, 350};
        default:
            return {150, 540};
    }
}

void StyleScene::fadeBoneSkinIn(const std::string& part, float seconds) {
    if (!fadeInPiece(part, piecePath, seconds)) return;
    playPowderBurst();
    showParts(false);
    // The loose hair goes once the piece covers it, so that the mirror never shows through.
    run(after(seconds, [this] {
        if (!partsShown) showSections(false);
    }));
}

void StyleScene::showSections(bool shown) {
    for (int n = 1; n <= kHairSections; ++n) {
        Node* display = findDisplay(partBone(n));
        if (!display) continue;
        display->stopAllActions();
        if (shown) {
            display->setOpacity(kOpaque);
        } else {
            fadeBoneSkinOut(partBone(n), kPieceLeaveSeconds);
        }
    }
}

void StyleScene::showParts(bool shown) {
    partsShown = shown;
    GameData::getInstance()->setIsPiece(shown);
    if (shown) showSections(true);
    if (Node* piece = shown ? findDisplay(kChosenPieceBone) : nullptr) {
        // It may still be fading in.
        piece->stopAllActions();
        piece->setOpacity(0);
    }
}
