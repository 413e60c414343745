/*
 * Runs the make-up station, where tools from a table act on the model and some of them open a grid
 * of items for her to put on. A drag comes in through toolBegin, toolMove and toolEnd and a tap
 * through toolClick; both share takeUp, which sets a brush's colour and tends the grid and the
 * lens case. A picked item goes through itemClick, and changeClothes puts it on the bone of
 * currentTool_, with itemType choosing the folder. pageChange keeps currentPage, which decides the
 * voices, and steps back from the model for the jewellery. Leaving the scene ends the makeover.
 */
#include "Classes/scene/MakeUpScene.h"

#include <array>

#include "Classes/component/effect/MyLogic/Paint.h"
#include "Classes/frame/GameData.h"
#include "Classes/frame/SceneEnterController.h"
#include "Classes/scene/MakeUpVoices.h"
#include "Classes/scene/StationSounds.h"
#include "Classes/scene/station/DecorationOverlay.h"
#include "Classes/scene/station/GlitterClip.h"
#include "Classes/scene/station/ModelDressing.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/services/Analytics.h"
#include "framework/services/TQAudioUtil.h"

using namespace engine;

/// The kinds of item that are put on rather than painted.
extern const std::array<std::string, 5> boneNames = {"earring", "necklace", "headwear",
                                                     "hair_style", "eye"};

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::MakeUp, {&MakeUpScene::scene, &MakeUpScene::preparePictures}};

constexpr const char* kBackground = "bg/makeup.jpg";
constexpr const char* kToolTable = "makeup/MakeConfig.csv";

/// The pages of the tool table.
enum Page {
    // The numbers run on from 1 to 13 for kJewelleryPage. Loops and colour rows below take ranges
    // of them, such as kShadowPage to kFacePaintPage, so a page put in or moved shifts what those
    // ranges cover.
    kLensPage = 1,
    kShadowPage,
    kBrowPage,
    kLinerPage,
    kFacePaintPage,
    kBlushPage,
    kCreamBlushPage,
    kShimmerPage,
    kMascaraPage,
    kJewelLashPage,
    kLipstickPage,
    kGlossPage,
    kJewelleryPage,
};

/// The places of the tools that take make-up off, on the pages that have them.
constexpr int kEraser = 1;
// The lash and lip pages have their silent tool at place 2, where the others use place 1.
constexpr int kSwab = 2;
constexpr ToolPlace kLensCase{kLensPage, 1};
constexpr ToolPlace kFinishTool{kJewelleryPage, 3};

constexpr float kStripMargin = 15;
constexpr float kEntryScrollSeconds = 1;
constexpr float kFinishSeconds = 0.3f;

constexpr int kGlitterZ = 100;
constexpr int kDecorationZ = 100;
// Above the glitter and the decoration, which share 100.
constexpr int kEarringZ = 110;
constexpr Vec2 kEarringFromCentre{-8, 58};
constexpr float kEarringScale = 0.75f;

constexpr float kZoomedOutScale = 0.7f;
constexpr float kZoomSeconds = 0.25f;
/// How far these sink with her head when the model is zoomed out.
constexpr float kDecorationDrop = 100;
constexpr float kEarringDrop = 25;

constexpr Size kSavedPictureSize{512, 512};
constexpr float kSavedPictureScale = 0.185f;

constexpr const char* kHeadwear = "headwear";

}  // namespace

void MakeUpScene::preparePictures() {
    prepareWhatSheWears();
    GridStation::preparePictures(kBackground, kToolTable);
    prepareHair();
}

void MakeUpScene::prepareWhatSheWears() {
    // What she wears from the decoration station, the glitter's pattern as large as the screen,
    // is decoded side by side with the rest of the station.
    const GameData& data = *GameData::getInstance();
    // Without a stencil there is no pattern to decode.
    if (data.getStencilIndex() != GameData::kNoStencil) {
        GlitterClip::preparePattern(data.getStencilIndex());
    }
    textures().prepare({data.getDecoratePath()});
}

bool MakeUpScene::init() {
    gridWanted = true;
    // Only the style and dye stations' pickers read the mask of the hair's sections, and every way
    // out of this one starts a new makeover, which forgets it: held here, it takes 3.5 MB.
    GameData::getInstance()->clearMask();
    prepareWhatSheWears();
    initStation(kBackground);
    initTool({.table = kToolTable, .startPage = kGlossPage, .marginBottom = kStripMargin});
    return true;
}

void MakeUpScene::replaceModel() {
    // The base call comes first, because the glitter is built on model_ as it stands afterwards.
    GridStation::replaceModel();
    const GameData& data = *GameData::getInstance();
    // Only the glitter needs a model. The decoration below is added without one, since its path is
    // enough.
    if (model_ && data.getStencilIndex() != GameData::kNoStencil) {
        GlitterClip* glitter = GlitterClip::create(*model_);
        glitter->showPattern(data.getStencilIndex());
        addToContentLayer(glitter, kGlitterZ);
        // Kept so that zoom can move the glitter along with the model. It stays null when she
        // wears none, which zoom allows for.
        patternClip = glitter;
    }
    if (!data.getDecoratePath().empty()) {
        decorationOverlay = DecorationOverlay::create(data.getDecoratePath());
        // With the model, under the button bar: a tall hat reaches up to it.
        addToContentLayer(decorationOverlay, kDecorationZ);
    }
}

void MakeUpScene::initSaveBoneNames(BoneNames& names) {
    names.insert(names.end(), {"eyeliner", "blusher_1", "blusher", "mouth", "eyebrow", "lash",
                               "face", "eye_shadow_1", "eye_shadow"});
    setMakeUpSizeAndScale(kSavedPictureSize, kSavedPictureScale);
}

void MakeUpScene::onEnter() {
    GridStation::onEnter();
    Analytics::sendScreenEvent("vivelle_core_makeup");
    if (playEntry(kEntryScrollSeconds)) {
        TQAudioUtil::getInstance()->playVoice("makeup/makeup_guide.mp3", Voice::Instruction);
    }
}

void MakeUpScene::onEnterFinished() {
    GridStation::onEnterFinished();
    TQAudioUtil::getInstance()->playBackGroundMusic("makeup/makeup_bg.mp3");
}

void MakeUpScene::onExit() {
    // Each way out passes here, so neither the finish tool nor any other exit has to end the
    // makeover itself.
    GameData::getInstance()->startNewMakeover();
    GridStation::onExit();
}

bool MakeUpScene::touchTool(Tool* tool) {
    // A touch that hits no tool leaves the last item type as it was.
    if (tool) itemType = tool->getToolBean().targetPath;
    return true;
}

void MakeUpScene::toolBegin(Tool* tool) {
    // While the layout plays, the tool is not taken up and currentTool_ keeps the one before.
    if (!tool || isLayoutPlaying()) return;
    // An item picked from the grid later goes to the bone of this tool.
    currentTool_ = tool;
    if (offersItems(tool)) openGridFor(*tool);
    takeUp(tool);
}

void MakeUpScene::toolClick(Tool* tool) {
    if (!tool || isLayoutPlaying()) return;
    // For a tool without items the base handling is left out, and only takeUp runs.
    if (offersItems(tool)) GridStation::toolClick(tool);
    takeUp(tool);
    // Only a tap finishes. toolBegin has no such step, so dragging this tool does not leave the
    // station.
    if (isAt(tool, kFinishTool)) leaveSoon(kFinishSeconds, &SceneEnterController::enterMapScene);
}

// Items are offered at places 2 and 3 of pages 2 to 5, at the lens case, and at places 1 and 2 of
// the jewellery page. So {3, 2} opens a grid, while {6, 2} does not: it is a blush colour.
bool MakeUpScene::offersItems(const Tool* tool) const {
    for (int page = kShadowPage; page <= kFacePaintPage; ++page) {
        if (isAtAny(tool, {{page, 2}, {page, 3}})) return true;
    }
    return isAtAny(tool, {kLensCase, {kJewelleryPage, 1}, {kJewelleryPage, 2}});
}

void MakeUpScene::takeUp(Tool* tool) {
    // The four families lie on separate pages, so at most one of these calls finds the tool, and
    // their order does not matter.
    changeRougeIndex(tool);
    changeLipRougeIndex(tool);
    changeEyeLashIndex(tool);
    changeblushIndex(tool);
    // The first and last pages stay out of this range because their place 1 offers items, and
    // hiding the grid would undo what the tool has just opened.
    for (int page = kShadowPage; page <= kGlossPage; ++page) {
        if (isAt(tool, {page, kEraser})) hideGrid();
    }
    // The case's picture follows gridWanted, open while the grid is wanted and closed otherwise.
    if (isAt(tool, kLensCase)) showLensCase(gridWanted);
}

void MakeUpScene::showLensCase(bool open) {
    Tool* lensCase = toolAt(kLensCase);
    if (!lensCase) return;
    lensCase->getNormalSprite()->setPicture(open ? "content/makeup/1/contact_lens_case_s.png"
                                                 : "content/makeup/1/contact_lens_case_d.png");
}

bool MakeUpScene::changeRougeIndex(Tool* tool) {
    return changeColourIndex(tool, {kLipstickPage, kLipstickPage, 4, 11});
}

bool MakeUpScene::changeLipRougeIndex(Tool* tool) {
    return changeColourIndex(tool, {kGlossPage, kGlossPage, 4, 11});
}

bool MakeUpScene::changeEyeLashIndex(Tool* tool) {
    // One row covers two pages, so the same place on either gives the same colour.
    return changeColourIndex(tool, {kMascaraPage, kJewelLashPage, 4, 11});
}

bool MakeUpScene::changeblushIndex(Tool* tool) {
    return changeColourIndex(tool, {kBlushPage, kShimmerPage, 2, 5});
}

bool MakeUpScene::changeColourIndex(Tool* tool, const ColourRow& row) {
    for (int page = row.firstPage; page <= row.lastPage; ++page) {
        for (int index = row.firstIndex; index <= row.lastIndex; ++index) {
            if (!isAt(tool, {page, index})) continue;
            // Colours count from 1 at the row's first place: on the lipstick page place 4 is
            // colour 1 and place 11 is colour 8.
            const int colour = index - row.firstIndex + 1;
            // A tool at a matching place whose logic is of another kind keeps its state, yet the
            // answer is still true: it tells of the place, not of a change.
            auto* brush = dynamic_cast<Mylogic_10_1_eff*>(tool->getLogic());
            if (brush && brush->getIndex() != colour) brush->updateIndex(colour);
            return true;
        }
    }
    return false;
}

void MakeUpScene::toolMove(Tool* tool) {
    // These families speak while the tool moves, those in toolEnd once it is let go. The lens,
    // shimmer and jewellery pages are in neither.
    if (isVoicedTool(tool, kBlushPage, kCreamBlushPage, kEraser)) {
        playModelSoundByRandom(makeup_voices::blush());
    } else if (isVoicedTool(tool, kLipstickPage, kGlossPage, kSwab)) {
        playModelSoundByRandom(makeup_voices::rouge());
    } else if (isVoicedTool(tool, kBrowPage, kLinerPage, kEraser)) {
        playModelSoundByRandom(makeup_voices::brow());
    }
}

void MakeUpScene::toolEnd(Tool* tool) {
    if (isVoicedTool(tool, kShadowPage, kFacePaintPage, kEraser)) {
        playModelSoundByRandom(makeup_voices::shadow());
    } else if (isVoicedTool(tool, kMascaraPage, kJewelLashPage, kSwab)) {
        playModelSoundByRandom(makeup_voices::eyelash());
    }
}

bool MakeUpScene::isVoicedTool(const Tool* tool, int page, int otherPage, int silentIndex) const {
    // currentPage is -1 until the first page change, so nothing is voiced before that. On page 6
    // with silent index 1, the tool at place 1 is quiet and the one at place 2 speaks.
    return (currentPage == page || currentPage == otherPage) &&
           !isAtAny(tool, {{page, silentIndex}, {otherPage, silentIndex}});
}

void MakeUpScene::pageChange(int page) {
    GridStation::pageChange(page);
    zoom(page == kJewelleryPage);
    // The shadow page follows the lens page, so arriving there shuts the case and shows its normal
    // picture instead of the selected one.
    if (Tool* lensCase = toolAt(kLensCase); lensCase && page == kShadowPage) {
        showLensCase(false);
        lensCase->getNormalSprite()->setVisible(true);
        lensCase->getSelectSprite()->setVisible(false);
    }
    // Set last: up to here it still holds the page being left.
    currentPage = page;
}

// pageChange calls this for every page. Going from one page to another at full size asks for
// zoom(false) at scale 1, which returns at once.
void MakeUpScene::zoom(bool out) {
    // The moves add up, so a zoom starts only from rest at the other scale.
    if (!model_ || model_->getScale() != (out ? 1 : kZoomedOutScale)) return;
    const auto follow = [out](Node* node, float drop) {
        if (!node) return;
        // The scale is a target, but the move is a step from the present place: the decoration
        // goes down 100 on the way out and up 100 on the way back, which ends where it began.
        node->run(together(scaleTo(kZoomSeconds, out ? kZoomedOutScale : 1),
                           moveBy(kZoomSeconds, {0, out ? -drop : drop})));
    };
    follow(model_, 0);
    follow(patternClip, 0);
    follow(decorationOverlay, kDecorationDrop);
    follow(earringSprite, kEarringDrop);
}

void MakeUpScene::itemClick(GridView* grid, int index) {
    if (!currentTool_) return;
    // Another tool may have been touched since without being taken up, and touchTool would then
    // have left its type here. The item belongs to currentTool_.
    itemType = currentTool_->getToolBean().targetPath;
    // Picks for a tool with this logic get neither the click nor a voice here. The base handling
    // below runs for both kinds.
    if (!dynamic_cast<Logic_MakeUp*>(currentTool_->getLogic())) {
        TQAudioUtil::getInstance()->playEffect("sound/tool/select7.mp3");
        if (const auto voices = makeup_voices::forItem(itemType); !voices.empty()) {
            playModelSoundByRandom(voices);
        }
    }
    GridStation::itemClick(grid, index);
}

bool MakeUpScene::changeClothes(const std::string& type, int index) {
    if (!expectModel()) return false;
    Bone* bone = currentTool_ ? model_->getBone(currentTool_->getToolBean().boneName) : nullptr;
    if (bone) {
        // The root follows itemType and the folder follows the argument: necklace 3 is
        // content/makeup/necklace/3.png, while headwear 3 is under
        // content/hair_decoration/headwear.
        const std::string file =
            format("%s/%s/%d.png", getMakeUpRootPath().c_str(), type.c_str(), index);
        if (const Sprite* picture = Sprite::create(file)) {
            if (type == "earring") {
                showEarrings(picture->getFrame());
            } else {
                bone->showPicture(picture->getFrame());
            }
            // Only an item whose picture was found is recorded.
            GameData::getInstance()->setMakeUpData(type, index);
        } else {
            // An index without a picture leaves the bone showing nothing.
            bone->changeDisplay(Bone::kNoDisplay);
        }
    }
    // This waits until the new picture is in place, when the one it replaced may have no user
    // left.
    textures().dropUnused();
    // Tells of the bone alone: a missing picture still gives true.
    return bone != nullptr;
}

void MakeUpScene::showEarrings(const SpriteFrame& picture) {
    // Made at the first pair and reused for later ones, which only change the frame.
    if (!earringSprite) {
        earringSprite = Sprite::create();
        // On a visible area of 640 by 960 the centre is 320, 480 and the earrings go to 312, 538.
        earringSprite->setPosition(director().getVisibleSize().centre() + kEarringFromCentre);
        earringSprite->setScale(kEarringScale);
        addToContentLayer(earringSprite, kEarringZ);
    }
    earringSprite->setFrame(picture);
}

std::string MakeUpScene::getMakeUpRootPath() {
    // This reads itemType rather than an argument, so itemClick has to set it before the item is
    // put on.
    return itemType == kHeadwear ? "content/hair_decoration" : "content/makeup";
}

std::string MakeUpScene::getIconPath(const std::string& type) {
    return type == kHeadwear ? format("content/dress/%s_1/icon", type.c_str())
                             : GridStation::getIconPath(type);
}

Sprite* MakeUpScene::saveEyeShadow(float x, float y) const {
    return drawBones({"eye_shadow_1", "eye_shadow_2", "lash", "face"}, x, y);
}
