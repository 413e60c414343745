/*
 * Gives stations a common base: a dressed model, a strip of tools and a panel whose grid of items
 * slides in and out. A tool's target path names the items; openGridFor loads them and showGrid
 * brings the panel in, while hideGrid sends it out and hides the grid once it has gone. Because
 * these steps take time, gridWanted, gridBusy and the tagged hide action settle what happens when
 * calls overlap. The layout must be loaded before the grid is built, as the panel is found in it.
 */
#include "Classes/scene/station/GridStation.h"

#include "Classes/component/depends/IAPAdapterM.h"
#include "Classes/component/depends/UIButtonLayer.h"
#include "Classes/frame/GameData.h"
#include "Classes/frame/PicturesAhead.h"
#include "Classes/scene/station/ModelDressing.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "framework/services/TQAudioUtil.h"

using namespace engine;

namespace {

constexpr int kGridTag = 11101;
/// The panel's height that is left for its frame, and the grid's place from the panel's centre.
constexpr float kPanelFrameHeight = 103;
constexpr Vec2 kGridOffset{30, -17};
constexpr float kGridRowGap = 10;
constexpr float kGridScrollSeconds = 0.5f;
constexpr float kGridHideSeconds = 0.5f;
// Marks the pending hide, so that hideGrid can tell that one is under way and slideGridIn can
// cancel it.
constexpr int kGridHideAction = 1;

constexpr int kPowderZ = 200;
constexpr float kPowderSeconds = 1.5f;
/// A Bézier curve, from the screen's centre.
constexpr Vec2 kPowderPath[] = {{0, 300}, {80, 0}, {-50, -200}, {0, -300}};

/// The two largest pictures, decoded side by side with the layout's while it is read.
void prepareLargest(const std::string& background) {
    textures().prepare({background, bodyPicture()});
}

}  // namespace

GridStation::~GridStation() {
    armatureData().removeFile(kModelFile);
}

void GridStation::preparePictures(const std::string& background, const std::string& table) {
    prepareLargest(background);
    preparePicturesIn({.armatures = {kModelFile},
                       .layouts = {kStationLayout, kButtonLayout},
                       .toolTables = {table}});
}

// Give it the same background as preparePictures, or the picture decoded ahead is not the one
// shown. The tools are set up separately, by initTool.
void GridStation::initStation(const std::string& background) {
    prepareLargest(background);
    initWithCSBFile(kStationLayout);
    setBackground(background);
    initUI();
    listenToLogics();
}

void GridStation::initUI() {
    Station::initUI();
    if (!buttonLayer) return;
    // The settings and the grid make way for each other: this hides the grid, and showGrid closes
    // the settings.
    buttonLayer->settingOpenCallback = [this] {
        if (grid_ && grid_->isVisible()) hideGrid();
    };
}

void GridStation::initTool(const StripSetup& setup) {
    Station::initTool(setup, [this](Tool* tool) { toolClick(tool); });
}

// Pages and indices count from 1, which leaves 0 to mean a wrong page or a tool that is not on it.
// The search ends at the first index without a tool.
int GridStation::getToolIndexInPage(const Tool* tool, int page) const {
    if (!toolStrip_ || page < 1 || page > toolStrip_->getPageCount()) {
        logLine("==== Invalid page index ====");
        return 0;
    }
    for (int index = 1; const Tool* candidate = toolAt({page, index}); ++index) {
        if (candidate == tool) return index;
    }
    return 0;
}

void GridStation::initModel() {
    modelFile_ = kModelFile;
    model_ = createBareModel();
    addToContentLayer(model_);
}

void GridStation::replaceModel() {
    if (!model_) return;
    const GameData& data = *GameData::getInstance();
    dressBody(*model_);
    // True selects hair made of separate parts, false the single piece in the saved colour.
    if (data.getIsPiece()) {
        dressHairInParts(*model_);
    } else {
        dressHairAsPiece(*model_, data.getColorPath());
    }
    dressSavedHighlights(*model_);
}

bool GridStation::expectModel() const {
    if (!model_) logLine("没有初始化MakeUp界面的模特...");
    return model_ != nullptr;
}

void GridStation::initGridAndAdapter() {
    Node* panel = findViewByName(getRootNode(), "make_item");
    if (!panel) return;
    const Size size = panel->getContentSize();
    // A panel of 300 by 703 gets a grid of 300 by 600, centred at (180, 334.5) from the panel's
    // bottom left.
    grid_ = GridView::create({size.width, size.height - kPanelFrameHeight});
    grid_->setAnchor(kAnchorCentre);
    grid_->setPosition(size.centre() + kGridOffset);
    grid_->setDirection(GridView::kVertical, 1);
    grid_->setVSpace(kGridRowGap);
    grid_->setOnItemClick([this](GridView* grid, int index) { itemClick(grid, index); });
    grid_->setVisible(false);
    panel->addChild(grid_, 0, kGridTag);
    adapter_ = IAPAdapterM::createM(grid_, "", "ui/item_border.png");
}

void GridStation::changeGridData(const std::string& type) {
    // Forgets the tool's type when other items are loaded. If "a" was open and a station loads "b"
    // directly, a tool for "a" would otherwise be turned away by openGridFor as already shown.
    if (type != gridType) gridType.clear();
    Station::changeGridData(type);
}

void GridStation::showGrid() {
    gridWanted = true;
    if (!grid_ || isLayoutPlaying() || gridBusy) return;
    if (grid_->isVisible()) {
        // With the grid already up, the slide waits for an action on it. gridBusy turns away
        // further calls until then, and a hideGrid in between clears gridWanted and so cancels the
        // slide.
        gridBusy = true;
        grid_->run(call([this] {
            if (gridWanted) slideGridIn();
            gridBusy = false;
        }));
    } else {
        slideGridIn();
    }
    if (buttonLayer && buttonLayer->isSettingOpen()) buttonLayer->closeSetting();
}

void GridStation::slideGridIn() {
    // A hide that is still pending would leave the panel standing there empty.
    stopAction(kGridHideAction);
    getActionTimeLine()->play("in_2");
    grid_->setVisible(true);
    // Jumps to the far end and scrolls back in half a second, so the items run past as the panel
    // comes in.
    grid_->scrollToRightAndBottom(0, true);
    grid_->scrollToLeftAndTop(kGridScrollSeconds, true);
}

void GridStation::hideGrid() {
    gridWanted = false;
    // A grid that is already hidden returns before the current tool is forgotten, so a needless
    // call does not drop a tool in use.
    if (grid_ && !grid_->isVisible()) return;
    if (!keepsToolWhenGridHides()) currentTool_ = nullptr;
    if (!grid_ || hasAction(kGridHideAction)) return;
    getActionTimeLine()->play("out");
    // The grid stays visible while the panel slides out. The action runs on the station, where
    // hasAction and stopAction look for it.
    run(after(kGridHideSeconds, [this] { grid_->setVisible(false); }), kGridHideAction);
}

void GridStation::openGridFor(const Tool& tool) {
    const std::string& type = tool.getToolBean().targetPath;
    if (type == gridType) return;
    gridType = type;
    changeGridData(type);
    showGrid();
}

// Only the first call plays the entry and gives true. The strip stays locked until the layout's
// animation and then the scroll to page 1 have ended.
bool GridStation::playEntry(float scrollSeconds) {
    if (std::exchange(entered, true)) return false;
    if (buttonLayer) buttonLayer->playEnterAction();
    getActionTimeLine()->play("in");
    // A strip without pages would never finish its scroll.
    if (!toolStrip_ || toolStrip_->getPageCount() == 0) return true;
    toolStrip_->setTouchLock(true);
    getActionTimeLine()->setLastFrameCallback([this, scrollSeconds] {
        // The same timeline later plays "in_2" and "out", whose last frames would also scroll the
        // strip to page 1 if this stayed set.
        getActionTimeLine()->setLastFrameCallback({});
        toolStrip_->scrollToPage(1, scrollSeconds,
                                 [this](int) { toolStrip_->setTouchLock(false); });
    });
    return true;
}

void GridStation::playPowderBurst() {
    ParticleSystem* powder = ParticleSystem::create("particle/spa_powder.plist");
    if (!powder) return;
    const Vec2 centre = getContentSize().centre();
    powder->setPosition(centre + kPowderPath[0]);
    powder->setAutoRemove(true);
    addToUILayer(powder, kPowderZ);
    // The burst falls from 300 above the centre to 300 below it, bent by the two middle points.
    // Stopping only ends the emission; the node goes once its last particles have faded.
    powder->run(sequence(curveTo(kPowderSeconds, centre + kPowderPath[1], centre + kPowderPath[2],
                                 centre + kPowderPath[3]),
                         call([powder] { powder->stop(); })));
}

void GridStation::playPowderBurstWithSound() {
    playPowderBurst();
    TQAudioUtil::getInstance()->playEffect("tool/the stars flash.mp3");
}
