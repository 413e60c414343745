#pragma once

#include <deque>
#include <map>

#include "framework/layers/ToolLayer.h"
#include "framework/tools/IAPAdapter.h"

/// The base of a station whose tools offer items in a grid. A tool's item type is the `targetPath`
/// of its data. The station itself calls `listenToLogics`.
class MakeUpLayer : public ToolLayer {
protected:
    using BoneNames = std::vector<std::string>;

    void setUpModel() final;
    /// Lists the bones that `saveMakeUpSprite` draws.
    virtual void initSaveBoneNames(BoneNames& names) = 0;
    /// Creates `grid_` and `adapter_`.
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;

    /// Shows the tool's items, or hides them if they are showing or it has none.
    virtual void toolClick(Tool* tool);
    /// Likewise, but items that are showing stay.
    void toolBegin(Tool* tool) override;
    void pageChange(int page) override;
    /// Hands the item to the current tool's logic, or else to `changeClothes`.
    virtual void itemClick(GridView* grid, int index);
    /// Puts an item on the model; answers whether she has a place for it.
    virtual bool changeClothes(const std::string& /*type*/, int /*index*/) { return false; }
    virtual void clickCallback(engine::Widget* /*sender*/, engine::TouchPhase /*phase*/) {}
    /// The current tool answers the choice of an item with its click effect, unless it is locked.
    void playCurrentToolClick();

    virtual std::string getMakeUpRootPath() { return "makeup"; }
    /// The folder of a type's icons.
    virtual std::string getIconPath(const std::string& type);
    /// Builds a cell for each of the icons 1.png, 2.png... in that folder.
    virtual GridView::Items loadIconData(const std::string& type);
    /// The cells of a type, which are loaded only once.
    GridView::Items getIconData(const std::string& type);
    /// Empty for a type that is not loaded yet.
    GridView::Items getIconDataInMap(const std::string& type) const;
    bool isIconLoaded(const std::string& type) const { return iconCache_.contains(type); }
    /// Fills the grid with the type's cells and marks the one last chosen.
    virtual void changeGridData(const std::string& type);
    /// The item of a type that works before the player has picked one: the colour that the current
    /// tool paints with from the start. 0 when there is none.
    virtual int itemInEffect(const std::string& type) const;

    /// Of the pictures that are saved from the bones.
    void setMakeUpSizeAndScale(engine::Size size, float scale);
    /// One picture of all the bones to save; see `drawBones`.
    engine::Sprite* saveMakeUpSprite(float dx, float y) const;
    /// A new picture of the make-up size that shows the bones' displays, with the model's origin at
    /// (width / 2 + dx, y). Null when it can't be made.
    engine::Sprite* drawBones(const BoneNames& bones, float dx, float y) const;
    /// Bones to draw into one picture, as `drawBones` does, and what takes the picture.
    struct BonePicture {
        BoneNames bones;
        std::function<void(engine::Sprite*)> keep;
    };
    /// Makes the pictures, with the model's origin at (width / 2 + dx, y), one a step while the
    /// layer is running, so that no one frame makes them all, from the next step on, but not
    /// while a fade still draws the scene it leaves: a station that starts as its fade out begins,
    /// after which no touch reaches it, makes them once the veil hides it and the new scene's
    /// picture drawn ahead is the kept one, so their memory doesn't add to that picture's, and has
    /// a step for each before the end. `saveRestNow` makes those that are left at once.
    void saveInSteps(std::vector<BonePicture> pictures, float dx, float y);
    void saveRestNow();

    void onEnter() override;

    /// The tool whose items the grid shows.
    engine::Weak<Tool> currentTool_;
    engine::Ref<GridView> grid_;
    engine::Ref<IAPAdapter> adapter_;
    BoneNames saveBoneNames_;
    engine::Size makeUpSize_{1024, 1024};
    float makeUpScale_ = 1;

private:
    void offerItemsOf(Tool& tool);
    /// Makes the first of the pictures that `saveInSteps` was given and hands it on.
    void saveNext();

    std::map<std::string, GridView::Items> iconCache_;
    std::deque<BonePicture> unsaved_;
    engine::Vec2 unsavedOrigin_;
};
