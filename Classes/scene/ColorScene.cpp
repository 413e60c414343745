/*
 * Runs the dye station for two kinds of hair, told apart by `inParts_`, which is fixed when the
 * station is constructed. On hair in sections a finished brush stroke comes in through
 * `logicDone`, and `changeClothes` redraws that section from its record. On a braid or bun the
 * brush's moves come in through `logicMove`, which fades in one picture of the whole piece, chosen
 * earlier by `itemClick` and kept in `colourPath_`. Highlights go to the strand tool's logic by
 * way of `texturePath` and `changeHairIndex`. On the way out the highlights are saved in steps,
 * and `onExit` finishes any that are left.
 */
#include "Classes/scene/ColorScene.h"

#include "Classes/component/effect/MyLogic/Paint.h"
#include "Classes/component/effect/MyLogic/StrandDye.h"
#include "Classes/frame/SceneEnterController.h"
#include "Classes/scene/StationSounds.h"
#include "Classes/scene/station/ModelDressing.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Dye, {&ColorScene::scene, &ColorScene::preparePictures}};

constexpr const char* kBackground = "bg/hair_dye.jpg";

/// The brushes and strands for hair in its parts, or the sprays for a braid or bun.
const char* toolTable(bool inParts) {
    return inParts ? "hair_dye/colorConfig_2.csv" : "hair_dye/colorConfig_1.csv";
}

// A place is the tool's page, then its number on that page.
constexpr ToolPlace kPureBrush{1, 1};
constexpr ToolPlace kMixBrush{2, 1};
constexpr ToolPlace kStrandTool{3, 2};
constexpr ToolPlace kNextTool{3, 5};
constexpr ToolPlace kStarSpray{1, 2};
constexpr ToolPlace kHeartSpray{2, 2};
constexpr ToolPlace kFinishingSpray{3, 4};

constexpr const char* kHighlights = "choose";

constexpr int kStartPage = 6;
constexpr float kLeaveDelay = 0.3f;
constexpr float kSpraySoundSeconds = 2;

constexpr Size kSavedSize{1024, 1024};
/// Where the model's origin stands in a saved picture: from its middle, and from its foot.
constexpr Vec2 kSavedOrigin{-5, 510};

template <class Logic>
Logic* logicOf(const Tool* tool) {
    // Null both for no tool and for a logic of another class, so callers need only the one check.
    return tool ? dynamic_cast<Logic*>(tool->getLogic()) : nullptr;
}

}  // namespace

ColorScene::ColorScene()
    : HairStation({.screenName = "vivelle_noncore hairdye",
                   .guideVoice = "sound/hairdye/hairdye_guide.mp3",
                   .music = "hairdye/hairdye_bg.mp3"}),
      inParts_(GameData::getInstance()->getIsPiece()) {}

void ColorScene::preparePictures() {
    const bool inParts = GameData::getInstance()->getIsPiece();
    GridStation::preparePictures(kBackground, toolTable(inParts));
    // Out of parts she comes in with the undyed piece, which `findPiece` finds.
    if (!inParts) return;
    // Must cover the same pictures that the station loads for hair in sections, with the strand
    // tool's starting picture for each section.
    prepareHair();
    std::vector<std::string> strands;
    for (int n = 1; n <= kHairSections; ++n) strands.push_back(MyLogic_7_e::startPicture(n));
    textures().prepare(strands);
}

bool ColorScene::init() {
    // Comes first because the model's hair, the icon folders and the dye pictures are all worked
    // out from `pieceFolder` and `pieceIndex`.
    findPiece();
    initStation(kBackground);
    initData();
    initTool({.table = toolTable(inParts_), .startPage = kStartPage});
    return true;
}

// Settles which piece is dyed. A bun wins over a braid if both ids are set: bun 3 gives
// "total/bun" and 3. With neither, the folder stays empty, which the other methods take to mean
// that there is nothing to dye.
void ColorScene::findPiece() {
    const GameData& data = *GameData::getInstance();
    if (inParts_) {
        pieceFolder = "total/piece";
    } else if (data.getBunInId() > 0) {
        pieceFolder = "total/bun";
        pieceIndex = data.getBunInId();
    } else if (data.getBraidsId() > 0) {
        pieceFolder = "total/braids";
        pieceIndex = data.getBraidsId();
    }
}

void ColorScene::replaceModel() {
    if (!model_) return;
    dressBody(*model_);
    if (inParts_) {
        dressHairInParts(*model_);
    } else if (pieceFolder.empty()) {
        // Without a braid or bun there is no picture of one to show or to hand on.
        dressHairAsPiece(*model_, {});
    } else {
        // Every visit starts from the undyed piece, which is then also what later stations show.
        const std::string piece =
            format("hair_dye/%s/pure/1/%d.png", pieceFolder.c_str(), pieceIndex);
        GameData::getInstance()->setColorPath(piece);
        dressHairAsPiece(*model_, piece);
    }
}

// Lists the bones whose pictures are saved on leaving: the strands, which `saveMakeUpSprites`
// saves one by one, or the single bone of the piece.
void ColorScene::initSaveBoneNames(BoneNames& names) {
    if (inParts_) {
        for (int n = 1; n <= kHairSections; ++n) names.push_back(strandBone(n));
    } else {
        names.push_back(kChosenPieceBone);
    }
    setMakeUpSizeAndScale(kSavedSize, 1);
}

std::string ColorScene::getIconPath(const std::string& type) {
    const std::string folder = folderOf(type);
    // An empty folder is passed on as an empty path; adding the suffix would make it look like a
    // real one.
    if (folder.empty()) return {};
    // The plain icon folder of a braid or bun shows the style station's choice of pieces.
    return folder + (type == kPureColour && !inParts_ ? "/icon_1" : "/icon");
}

std::string ColorScene::folderOf(const std::string& type) {
    // Hair in one piece without a braid or bun has no pictures to dye.
    if (pieceFolder.empty()) return {};
    return getMakeUpRootPath() + '/' + pieceFolder + '/' + type;
}

// The two levels change places with the type. Single colours lie under the colour and then the
// piece, mixed colours and highlights under the piece and then the colour. For colour 4 on braid 2
// that is "4/2.png" for a single colour, but "2/4.png" for a mixed one.
std::string ColorScene::piecePicture(const std::string& type, int outer, int inner) {
    const std::string folder = folderOf(type);
    return folder.empty() ? folder : format("%s/%d/%d.png", folder.c_str(), outer, inner);
}

bool ColorScene::isBrush(const Tool* tool) const {
    return isAtAny(tool, {kPureBrush, kMixBrush, kStrandTool});
}

bool ColorScene::isSpray(const Tool* tool) const {
    return isAtAny(tool, {kStarSpray, kHeartSpray, kFinishingSpray});
}

bool ColorScene::touchTool(Tool* tool) {
    // The flag is taken only when the strand tool is touched, since the test before it ends the
    // line for other tools. From the second touch on, the highlights picked from the grid are left
    // alone.
    if (!isAt(tool, kStrandTool) || std::exchange(strandsReady, true)) return true;
    const std::string& type = tool->getToolBean().targetPath;
    if (inParts_) {
        chooseHighlights(type, 1);
    } else {
        texturePath = piecePicture(type, pieceIndex, strandColorIndex);
        changeHairIndex(1);
    }
    return true;
}

void ColorScene::takeUp(Tool& tool) {
    if (isBrush(&tool)) {
        openGridFor(tool);
    } else {
        closeGrid();
    }
}

void ColorScene::toolEnd(Tool* tool) {
    if (isBrush(tool)) praise();
    if (isSpray(tool)) playEffect("hairstyle/Spray.mp3", kSpraySoundSeconds);
}

void ColorScene::toolClick(Tool* tool) {
    // The next tool is neither a brush nor a spray, so the lines below do nothing for it.
    if (isAt(tool, kNextTool)) leaveSoon(kLeaveDelay, &SceneEnterController::enterMixWaterScene);
    if (isBrush(tool)) HairStation::toolClick(tool);
    if (isSpray(tool)) closeGrid();
}

void ColorScene::itemClick(GridView* /*grid*/, int index) {
    moveCounter = 0;
    if (!currentTool_) return;
    const std::string& type = currentTool_->getToolBean().targetPath;
    const bool paints = logicOf<Logic_MakeUp>(currentTool_) != nullptr;
    if (!paints) praise();
    // A tool whose logic is a Logic_MakeUp takes highlights whatever its item type, so this is
    // asked before the types are compared.
    if (paints || type == kHighlights) {
        chooseHighlights(type, index);
    } else if (type == kPureColour) {
        choosePureColour(index);
    } else if (type == kMixedColour) {
        chooseMixedColour(index);
    }
    playCurrentToolClick();
    if (adapter_) adapter_->setChoose(index);
}

int ColorScene::itemInEffect(const std::string& type) const {
    return type == kHighlights && strandsReady ? 1 : HairStation::itemInEffect(type);
}

void ColorScene::choosePureColour(int index) {
    pureChosen = true;
    pureIndex = index;
    // Only a braid or bun has its picture chosen here. For sections the index is enough, as the
    // picture also depends on the section that is brushed.
    if (!inParts_) colourPath_ = piecePicture(kPureColour, index, pieceIndex);
    currentTool_->getUseSprite()->setPicture(format("content/hair_dye/tool/pure/%d.png", index));
}

void ColorScene::chooseMixedColour(int index) {
    mixChosen = true;
    mixIndex = index;
    if (!inParts_) colourPath_ = piecePicture(kMixedColour, pieceIndex, index);
}

// Gives a braid or bun its one picture, or every section its own, which has to match that
// section's style and length. Colour 2 on section 3 with style 1 and length 4 ends in
// "2/3/1_4.png".
void ColorScene::chooseHighlights(const std::string& type, int colour) {
    if (!inParts_) {
        texturePath = piecePicture(type, pieceIndex, colour);
        changeHairIndex(colour);
        return;
    }
    std::vector<std::string> pictures;
    for (int n = 1; n <= kHairSections; ++n) {
        pictures.push_back(format("%s/%d/%d/%d_%d.png", folderOf(type).c_str(), colour, n,
                                  recordOf(partBone(n)).style, partLengths[partBone(n)]));
    }
    // Side by side, so that the tap that picks them doesn't hold up the screen.
    textures().prepare(pictures);
    for (int n = 1; n <= kHairSections; ++n) {
        // `changeHairIndex` reads the picture from this member, so it must be set before each
        // call. After the loop it holds the last section's picture.
        texturePath = pictures[n - 1];
        changeHairIndex(n);
    }
}

// The class of the strand tool's logic follows the tool table that `init` chose: MyLogic_7_e for
// sections, MyLogic_4_e for a braid or bun. A missing tool also ends in false, as `logicOf` then
// gives null.
bool ColorScene::changeHairIndex(int number) {
    Tool* tool = toolAt(kStrandTool);
    if (inParts_) {
        auto* strands = logicOf<MyLogic_7_e>(tool);
        if (strands) strands->updateIndex(texturePath, strandBone(number));
        return strands != nullptr;
    }
    auto* painter = logicOf<MyLogic_4_e>(tool);
    if (!painter) return false;
    painter->updateIndex(texturePath);
    tool->getUseSprite()->setPicture(format("hair_dye/tool/mix/%d.png", number));
    return true;
}

void ColorScene::pageChange(int page) {
    HairStation::pageChange(page);
    // Brushing a colour onto the piece hides this bone, so it has to be shown again before
    // highlights can be seen on it.
    if (page == kStrandTool.page) setBoneVisiable(kChosenPieceBone, true);
}

void ColorScene::logicMove(const LogicData& report) {
    // `countRub` is asked last, so moves of other tools, and all moves on hair in sections, never
    // reach it.
    if (inParts_ || !isAtAny(report.tool, {kPureBrush, kMixBrush}) || !countRub()) return;
    const bool pure = isAt(report.tool, kPureBrush) && pureChosen;
    if (!pure && !mixChosen) return;
    fadeBoneSkinIn(report.boneName, kPieceFadeSeconds);
    // The new colour covers the whole piece, so highlights painted over the old one go. They can
    // be painted again on the strand tool's page.
    setBoneVisiable(kChosenPieceBone, false);
    // Keeps the strand tool's first highlights in step with the single colour that was brushed on.
    if (pure) strandColorIndex = pureIndex;
}

void ColorScene::logicDone(const LogicData& report) {
    if (isSpray(report.tool)) GameData::getInstance()->setAnimationFlag(true);
    if (!inParts_ || !isAtAny(report.tool, {kPureBrush, kMixBrush})) return;
    const char* kind = isAt(report.tool, kPureBrush) ? kPureColour : kMixedColour;
    // The part's name is copied, because the report is only a reference and the change runs after
    // this method has returned. The kind is fixed now too, but the colour's index is read when the
    // delay is over.
    run(after(kPartChangeDelay, [this, kind, part = report.boneName] {
        changeClothes(kind, part, partNumber(part));
    }));
    requestSweep(report.boneName);
}

bool ColorScene::changeClothes(const std::string& kind, const std::string& part, int number) {
    // The model is looked at only once `expectModel` has agreed. A null bone then stands for both
    // a missing model and a missing part.
    Bone* bone = expectModel() ? model_->getBone(part) : nullptr;
    const bool pure = kind == kPureColour;
    if (!bone || !(pure ? pureChosen : mixChosen)) return false;
    // Starts from a copy of the section's record, so that its style and the rest carry over and
    // only the dye changes.
    _HairData hair = recordOf(part);
    hair.kind = pure ? kPureColour : kMixedColour;
    // Single colours are numbered from 0, the natural one; mixed ones as in the grid.
    hair.color = pure ? pureIndex - 1 : mixIndex;
    changePart(*bone, part, number, hair);
    return true;
}

void ColorScene::fadeBoneSkinIn(const std::string& part, float seconds) {
    if (fadeInPiece(part, colourPath_, seconds)) playPowderBurstWithSound();
}

void ColorScene::setBoneVisiable(const std::string& boneName, bool visible) {
    Bone* bone = findBone(boneName);
    if (!bone) return;
    // Hides by opacity alone, so the bone and its display stay in place for the next time that it
    // is shown.
    bone->setOpacity(visible ? kOpaque : 0);
    if (auto* painter = logicOf<MyLogic_4_e>(toolAt(kStrandTool)); painter && !visible) {
        painter->clearResults();
    }
}

void ColorScene::onExitStarted() {
    HairStation::onExitStarted();
    saveHair();
}

void ColorScene::onExit() {
    // A station that goes without a fade, or whose fade was cut short, saves all that is left now.
    saveHair();
    saveRestNow();
    HairStation::onExit();
}

void ColorScene::saveHair() {
    if (std::exchange(hairSaved_, true)) return;
    if (inParts_) return saveMakeUpSprites(kSavedOrigin.x, kSavedOrigin.y);
    // One entry with the whole list of bones gives one picture, where `saveMakeUpSprites` makes an
    // entry for each bone.
    saveInSteps(
        {{saveBoneNames_, [](Sprite* piece) { GameData::getInstance()->setMakeUpSprite(piece); }}},
        kSavedOrigin.x, kSavedOrigin.y);
}

void ColorScene::saveMakeUpSprites(float dx, float y) {
    std::vector<BonePicture> strands;
    for (const std::string& bone : saveBoneNames_) {
        // The callback holds its own copy of the name, since the steps may run long after this
        // loop.
        strands.push_back({{bone}, [bone](Sprite* strand) {
                               GameData::getInstance()->setMakeUpSprites(bone, strand);
                           }});
    }
    saveInSteps(std::move(strands), dx, y);
}
