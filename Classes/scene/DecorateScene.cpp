/*
 * Runs the decoration station, where each choice goes into the game state as it is shown, so
 * leaving needs no saving step. Glitter is picked in the grid by `itemClick`, then brought out by
 * `toolMove` once the sprayer has moved enough. The two ways of dressing the head, an accessory
 * from the grid through `changeClothes` and a dragged decoration through `logicDone` and
 * `putOnDecoration`, both end in `wear`. That method keeps a single overlay and a single recorded
 * path, so the later choice replaces the earlier one.
 */
#include "Classes/scene/DecorateScene.h"

#include "Classes/frame/GameData.h"
#include "Classes/frame/SceneEnterController.h"
#include "Classes/scene/StationSounds.h"
#include "Classes/scene/station/ModelDressing.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "framework/services/Analytics.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"
#include "framework/tools/Logic_MakeUp.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::Decorate, {&DecorateScene::scene, &DecorateScene::preparePictures}};

constexpr const char* kBackground = "bg/hair_dress.jpg";
constexpr const char* kToolTable = "hair_decoration/Decorate.csv";

constexpr ToolPlace kSprayer{1, 1};
/// Decoration k is tool k of this page.
constexpr int kDecorationPage = 2;
constexpr int kDecorations = 3;
constexpr ToolPlace kAccessoryTool{3, 1};
constexpr ToolPlace kNextTool{3, 2};
constexpr int kStartPage = 3;

// The item type whose picks go to `pickGlitter` and not onto the head.
constexpr const char* kGlitterType = "stencil";
/// The pattern shows on the move after these.
constexpr int kMovesBeforeGlitter = 80;
constexpr int kOverlayZ = 10;
constexpr float kLeaveDelay = 0.3f;

constexpr int kParticleZ = 100;
constexpr Vec2 kWelcomePlace{320, 960};
constexpr float kWelcomeSeconds = 0.8f;

/// A particle system that greets a decoration, above the middle of the design area.
struct Flourish {
    // Matches the decoration's tool number. Several rows may share one, and all of them play:
    // decoration 2 starts two systems together, emitting for 1.25 s and 1 s.
    int decoration;
    const char* file;
    Vec2 place;
    float seconds;
};
constexpr Flourish kFlourishes[] = {
    {1, "particle/decorate/decorate_1.plist", {320, 840}, 1},
    {2, "particle/decorate/decorate_2_1.plist", {320, 880}, 1.25f},
    {2, "particle/decorate/decorate_2_2.plist", {320, 880}, 1},
    {3, "particle/decorate/decorate_3.plist", {320, 840}, 1},
};

}  // namespace

void DecorateScene::preparePictures() {
    GridStation::preparePictures(kBackground, kToolTable);
    prepareHair();
}

bool DecorateScene::init() {
    initStation(kBackground);
    initTool({.table = kToolTable, .startPage = kStartPage});
    playParticles("particle/decorate/decorate.plist", kWelcomePlace, kWelcomeSeconds);
    TQAudioUtil::getInstance()->playEffect("sound/tool/final_finish.mp3");
    // Each visit starts with no decoration data from an earlier one, so what the game state holds
    // on leaving was chosen in this visit.
    GameData::getInstance()->clearDecorateData();
    return true;
}

void DecorateScene::initUI() {
    GridStation::initUI();
    // Without a model there is no clip, which is why `toolMove` checks for it before showing a
    // pattern.
    if (!model_) return;
    patternClip = GlitterClip::create(*model_);
    addToContentLayer(patternClip);
}

std::string DecorateScene::getIconPath(const std::string& type) {
    const std::string folder = GridStation::getIconPath(type);
    if (type != "style") return folder;
    // For model 3 the icons come from the subfolder "3" of the usual icon folder.
    return format("%s/%d", folder.c_str(), GameData::getInstance()->getModelId());
}

void DecorateScene::onEnter() {
    GridStation::onEnter();
    // When the entry doesn't play, the guide voice and the music are left out with it.
    if (!playEntry()) return;
    TQAudioUtil::getInstance()->playVoice("sound/hair decoration/hairdecoration_guide.mp3",
                                          Voice::Instruction);
    TQAudioUtil::getInstance()->playBackGroundMusic("hair decoration/hairdecoration_bg.mp3");
}

void DecorateScene::onEnterFinished() {
    Analytics::sendScreenEvent("vivelle_noncore hairdecoration");
}

bool DecorateScene::offersItems(const Tool* tool) const {
    return isAtAny(tool, {kSprayer, kAccessoryTool});
}

bool DecorateScene::touchTool(Tool* tool) {
    itemType = tool->getToolBean().targetPath;
    return true;
}

void DecorateScene::toolBegin(Tool* tool) {
    if (isLayoutPlaying()) return;
    // `itemClick` and `changeClothes` work on this tool, so it is set before the grid opens.
    currentTool_ = tool;
    // The pattern shows after some moves of the sprayer, by when its large picture is decoded.
    if (isAt(tool, kSprayer) && glitterReady) GlitterClip::preparePattern(itemIndex);
    // A decoration is put on when it is let go.
    for (int decoration = 1; decoration <= kDecorations; ++decoration) {
        if (isAt(tool, {kDecorationPage, decoration})) {
            // Loading starts as the decoration is picked up, which gives it the length of the
            // drag. The path comes from `decorationPicture`, as it does when the decoration is put
            // on, so the two can't differ.
            textures().prepare({decorationPicture(decoration)});
        }
    }
    if (offersItems(tool)) openGridFor(*tool);
    if (isAt(tool, kNextTool)) hideGrid();
}

void DecorateScene::toolMove(Tool* tool) {
    if (!isAt(tool, kSprayer)) return;
    // The count goes up on every move, even with no glitter picked. After a pick, moves 1 to 80 do
    // nothing, the 81st shows the pattern and sets the count back to 0, and the next burst comes
    // 81 moves later.
    if (++glitterCount <= kMovesBeforeGlitter || !glitterReady) return;
    glitterCount = 0;
    // Recorded here and not on picking, so glitter that was picked but never sprayed isn't stored.
    GameData::getInstance()->setStencilIndex(itemIndex);
    doParticleAniamtion();
    if (patternClip) patternClip->fadeInPattern(itemIndex);
}

void DecorateScene::toolClick(Tool* tool) {
    if (isLayoutPlaying()) return;
    if (offersItems(tool)) GridStation::toolClick(tool);
    if (isAt(tool, kNextTool)) {
        hideGrid();
        leaveSoon(kLeaveDelay, &SceneEnterController::enterMakeupScene);
    }
}

void DecorateScene::pageChange(int page) {
    // Moves from before the page change don't count towards the next pattern.
    glitterCount = 0;
    GridStation::pageChange(page);
}

void DecorateScene::itemClick(GridView* /*grid*/, int index) {
    // The grid outstays its tool for a moment after a page change, and a tool without items of its
    // own may have been taken up while the grid slides away.
    if (!currentTool_ || currentTool_->getToolBean().targetPath.empty()) return;
    itemType = currentTool_->getToolBean().targetPath;
    // A tool that paints by its own logic only gets its sound here; nothing is put on the model.
    if (dynamic_cast<Logic_MakeUp*>(currentTool_->getLogic())) {
        playCurrentToolClick();
    } else if (itemType == kGlitterType) {
        pickGlitter(index);
    } else {
        changeClothes(itemType, index);
    }
    if (adapter_) adapter_->setChoose(index);
}

// Needs a current tool, which `itemClick` has checked. Picking the same pattern again also starts
// the count of moves afresh.
void DecorateScene::pickGlitter(int index) {
    itemIndex = index;
    glitterReady = true;
    glitterCount = 0;
    playCurrentToolClick();
    currentTool_->getUseSprite()->setPicture(format("hair_decoration/tool/shanfen%d_u.png", index));
}

bool DecorateScene::changeClothes(const std::string& type, int index) {
    if (!expectModel()) return false;
    const Bone* bone = currentTool_ ? findBone(currentTool_->getToolBean().boneName) : nullptr;
    // The picture is named by type and item: item 5 of the type "style" is
    // "content/hair_decoration/style/5.png".
    if (bone) wear(*bone, format("%s/%s/%d.png", getMakeUpRootPath().c_str(), type.c_str(), index));
    // Comes after `wear`, as the picture that was just replaced is still in use until then.
    textures().dropUnused();
    // The first decoration's tool comes back only when another decoration is put on.
    for (int decoration = 2; decoration <= kDecorations; ++decoration) {
        if (Tool* tool = toolAt({kDecorationPage, decoration})) tool->setVisible(true);
    }
    return bone != nullptr;
}

void DecorateScene::logicDone(const LogicData& report) {
    // The report may come from any tool; one that isn't a decoration matches no place and changes
    // nothing.
    for (int decoration = 1; decoration <= kDecorations; ++decoration) {
        if (isAt(report.tool, {kDecorationPage, decoration})) putOnDecoration(decoration);
    }
}

void DecorateScene::putOnDecoration(int decoration) {
    for (int index = 1; index <= kDecorations; ++index) {
        // With decoration 2 put on, tools 1 and 3 are visible and 2 is hidden. Setting all of them
        // brings back the tool of the decoration worn before.
        if (Tool* tool = toolAt({kDecorationPage, index})) tool->setVisible(index != decoration);
    }
    if (const Bone* bone = findBone("decorate")) {
        wear(*bone, decorationPicture(decoration));
    }
    for (const Flourish& flourish : kFlourishes) {
        if (flourish.decoration != decoration) continue;
        playParticles(flourish.file, flourish.place, flourish.seconds);
    }
}

std::string DecorateScene::decorationPicture(int decoration) {
    return format("%s/decorate_%d/1.png", getMakeUpRootPath().c_str(), decoration);
}

// Puts one picture on both the bone's own display and the overlay above the hair, so that they
// always match.
void DecorateScene::wear(const Bone& bone, const std::string& picture) {
    DecorationOverlay* loaded = DecorationOverlay::create(picture);
    // Returns before anything has changed: if the picture can't be loaded, the last one stays on
    // the head and in the game state.
    if (!loaded) return;
    if (auto* display = bone.getDisplayAs<Sprite>()) display->setFrame(loaded->getFrame());
    if (decorationOverlay) {
        // Only the first overlay is kept and added to the layer. Later ones just lend their frame,
        // so overlays don't pile up as choices change.
        decorationOverlay->setFrame(loaded->getFrame());
    } else {
        decorationOverlay = loaded;
        addToContentLayer(loaded, kOverlayZ);
    }
    GameData::getInstance()->setDecoratePath(picture);
}

void DecorateScene::playParticles(const std::string& file, Vec2 place, float seconds) {
    ParticleSystem* particles = ParticleSystem::create(file);
    if (!particles) return;
    // The place is in design units and is adapted to the screen here, so callers pass it as it
    // stands in the table.
    TQVisibleRect::setPosition(particles, place.x, place.y);
    particles->setDuration(seconds);
    particles->setAutoRemove(true);
    addChild(particles, kParticleZ);
}
