/*
 * Links a station's tools to a grid of items and draws the model's bones into pictures. A click or
 * touch makes a tool current, its `targetPath` selects the cells, and the chosen index goes to the
 * tool's logic or to `changeClothes`. Cells are loaded once per type and kept in `iconCache_`.
 * Pictures are drawn at once by `saveMakeUpSprite`, or queued in `unsaved_` and drawn one a step.
 */
#include "framework/layers/MakeUpLayer.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/RenderTexture.h"
#include "framework/services/FileUtility.h"
#include "framework/tools/Logic_MakeUp.h"
#include "framework/tools/ToolManager.h"

using namespace engine;

namespace {

constexpr const char* kCellPicture = "studio_ui/public/box.png";
/// Our fullest grid has a few dozen items; a folder of thousands would take seconds, and most of
/// the memory, to make cells of.
constexpr int kMostCells = 200;
constexpr const char* kSavingKey = "saving pictures";

/// Whether a fade is under way and still draws the scene that it leaves.
bool fadeShowsOutgoing() {
    // Without a running scene the cast gives null and the answer is false, so saving isn't held
    // up.
    const auto* fade = dynamic_cast<FadeTransition*>(director().getRunningScene());
    return fade && !fade->showsIncoming();
}

/// Null when the icon can't be loaded.
Node* createCell(const std::string& iconPicture) {
    Sprite* icon = Sprite::create(iconPicture);
    if (!icon) return nullptr;
    Sprite* cell = Sprite::create();
    // Without the box picture the cell takes the icon's size, so that it still has an area and a
    // centre to put the icon on.
    if (!cell->setPicture(kCellPicture)) cell->setContentSize(icon->getContentSize());
    icon->setPosition(cell->getContentSize().centre());
    cell->addChild(icon);
    return cell;
}

}  // namespace

void MakeUpLayer::setUpModel() {
    initModel();
    replaceModel();
    initSaveBoneNames(saveBoneNames_);
    initGridAndAdapter();
}

void MakeUpLayer::onEnter() {
    ToolLayer::onEnter();
    // The manager is a shared instance and the callback captures `this`, hence `whileAlive`.
    ToolManager::getInstance()->setToolClickCallback(
        whileAlive(this, [this](Tool* tool) { toolClick(tool); }));
}

void MakeUpLayer::toolClick(Tool* tool) {
    if (!tool) return;
    if (tool->getToolBean().targetPath.empty()) {
        // The stations pass on only the clicks of the tools that offer items.
        logOncePer(director().getRunningScene(),
                   format("%s: the tool \"%s\" offers items but has no targetPath",
                          toolTable_.c_str(), tool->getToolTag().c_str()));
    }
    // A click on the current tool closes its grid. Forgetting the tool then makes the next click
    // on it open the grid again.
    if (tool != currentTool_) return offerItemsOf(*tool);
    hideGrid();
    currentTool_ = nullptr;
}

void MakeUpLayer::toolBegin(Tool* tool) {
    // A tool that `touchTool` refuses is taken from the finger. One that is already current passes
    // without a change, so that picking it up doesn't close its grid as a click would.
    if (!touchTool(tool)) return ToolManager::getInstance()->toolExitUse();
    if (tool && tool != currentTool_) offerItemsOf(*tool);
}

void MakeUpLayer::offerItemsOf(Tool& tool) {
    const std::string& type = tool.getToolBean().targetPath;
    if (type.empty()) return hideGrid();
    // Set before `changeGridData`, which through `itemInEffect` reads the chosen index from the
    // current tool's logic.
    currentTool_ = &tool;
    changeGridData(type);
    showGrid();
}

void MakeUpLayer::pageChange(int /*page*/) {
    // With no current tool, `itemClick` ignores the grid until a tool is picked again.
    currentTool_ = nullptr;
    hideGrid();
}

void MakeUpLayer::itemClick(GridView* /*grid*/, int index) {
    if (!currentTool_) return;
    if (auto* logic = dynamic_cast<Logic_MakeUp*>(currentTool_->getLogic())) {
        // The index is updated before the click effect starts, so the effect already finds the new
        // item in the logic.
        logic->updateIndex(index);
        playCurrentToolClick();
    } else {
        changeClothes(currentTool_->getToolBean().targetPath, index);
    }
    if (adapter_) adapter_->setChoose(index);
}

void MakeUpLayer::playCurrentToolClick() {
    ToolManager::getInstance()->playEffect(currentTool_, ToolPhase::Click, true);
}

std::string MakeUpLayer::getIconPath(const std::string& type) {
    // With the default root, type "lipstick" gives "makeup/lipstick/icon".
    return format("%s/%s/icon", getMakeUpRootPath().c_str(), type.c_str());
}

GridView::Items MakeUpLayer::loadIconData(const std::string& type) {
    const std::string folder = getIconPath(type);
    // The path built by default is never empty; an override can return an empty one for a type
    // without icons.
    if (folder.empty()) return {};
    int count = FileUtility::getImgFileCount(folder);
    logLine("icon count = %d", count);
    if (count > kMostCells) {
        logLine("%s: only the first %d pictures are shown", folder.c_str(), kMostCells);
        count = kMostCells;
    }
    GridView::Items cells;
    // The names must run from 1 without a gap: if the count is 3, then 1.png, 2.png and 3.png are
    // tried and a 4.png is not. A picture that can't be loaded gets no cell.
    for (int number = 1; number <= count; ++number) {
        if (Node* cell = createCell(format("%s/%d.png", folder.c_str(), number))) {
            cells.emplace_back(cell);
        }
    }
    return cells;
}

GridView::Items MakeUpLayer::getIconData(const std::string& type) {
    // An empty result is kept too, so a type without icons doesn't have its folder counted again.
    if (!isIconLoaded(type)) iconCache_[type] = loadIconData(type);
    return getIconDataInMap(type);
}

GridView::Items MakeUpLayer::getIconDataInMap(const std::string& type) const {
    return isIconLoaded(type) ? iconCache_.at(type) : GridView::Items{};
}

void MakeUpLayer::changeGridData(const std::string& type) {
    GridView::Items cells = getIconData(type);
    if (!expect(adapter_, "数据适配器Apdapter未初始化")) return;
    adapter_->setData(std::move(cells), type, itemInEffect(type));
    adapter_->defaultChoose();
}

int MakeUpLayer::itemInEffect(const std::string& /*type*/) const {
    // The answer depends on the current tool alone, not on the type. A logic of another kind
    // counts as none.
    const auto* logic =
        currentTool_ ? dynamic_cast<Logic_MakeUp*>(currentTool_->getLogic()) : nullptr;
    return logic ? static_cast<int>(logic->getIndex()) : 0;
}

void MakeUpLayer::setMakeUpSizeAndScale(Size size, float scale) {
    makeUpSize_ = size;
    makeUpScale_ = scale;
}

Sprite* MakeUpLayer::saveMakeUpSprite(float dx, float y) const {
    return drawBones(saveBoneNames_, dx, y);
}

void MakeUpLayer::saveInSteps(std::vector<BonePicture> pictures, float dx, float y) {
    // Replaces whatever is still queued from an earlier call, and its origin with it.
    unsaved_.assign(std::make_move_iterator(pictures.begin()),
                    std::make_move_iterator(pictures.end()));
    unsavedOrigin_ = {dx, y};
    // The fade is asked about anew at each step, so steps that come too early pass and leave the
    // queue as it is.
    schedule(kSavingKey, 0, [this](float) {
        if (!fadeShowsOutgoing()) saveNext();
    });
}

void MakeUpLayer::saveRestNow() {
    while (!unsaved_.empty()) saveNext();
}

void MakeUpLayer::saveNext() {
    if (unsaved_.empty()) return;
    BonePicture picture = std::move(unsaved_.front());
    // The picture leaves the queue, and the last one ends the schedule, before `keep` runs. So a
    // `keep` that calls `saveRestNow` doesn't draw it twice, and one that calls `saveInSteps`
    // doesn't have its new schedule cancelled here.
    unsaved_.pop_front();
    if (unsaved_.empty()) unschedule(kSavingKey);
    // `keep` receives null when the picture can't be made.
    picture.keep(drawBones(picture.bones, unsavedOrigin_.x, unsavedOrigin_.y));
    // What a save took for a moment goes back to the system beside the next frame: saves a frame
    // apart otherwise each left a few megabytes that the next didn't find again.
    textures().trimMemory();
}

// Both sides must be powers of two for `halvable`: 1024 has a single bit set and passes, 1000 has
// six and doesn't.
Sprite* MakeUpLayer::drawBones(const BoneNames& bones, float dx, float y) const {
    // The make-up station zooms the model out, so saved pictures are drawn smaller than they are.
    const bool halvable = expect(std::has_single_bit(static_cast<unsigned>(makeUpSize_.width)) &&
                                     std::has_single_bit(static_cast<unsigned>(makeUpSize_.height)),
                                 "Mipmap texture only works in POT textures");
    // With a width of 1024 and a `dx` of -12 the model's origin lands at x = 512 - 12 = 500.
    const Transform origin = Transform::moved({makeUpSize_.width / 2 + dx, y});
    return RenderTexture::drawCropped(makeUpSize_, halvable,
                                      [&](RenderTexture& picture, const Transform& toPicture) {
                                          // Bones are drawn in the order of the list, so later
                                          // ones cover earlier ones. A bone without a display is
                                          // skipped.
                                          for (const std::string& bone : bones) {
                                              if (Node* display = findDisplay(bone))
                                                  picture.drawNode(*display, toPicture * origin);
                                          }
                                      });
}
