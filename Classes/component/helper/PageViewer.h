#pragma once

#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

/// Pages of items side by side, as wide as the screen, that are swiped through. Pages and dots take
/// their places in one pass, the next time that the viewer is drawn. A "page" is counted from 1 and
/// an "index" from 0.
class PageViewer : public engine::ColorLayer {
public:
    using Nodes = std::vector<engine::Ref<engine::Node>>;
    using PageCallback = std::function<void(int page)>;

    static PageViewer* create(float height);
    bool initPages(float height);

    /// On a new page.
    void addItem(engine::Node* item);
    /// A page beyond the last opens a new one; one before the first means the first.
    void addItem(engine::Node* item, int page);
    /// Both counted from 1; null when out of range.
    engine::Node* getItem(int page, int place) const;
    Nodes getPageItems(int page) const;
    /// -1 for an item that is not on that page.
    int getPageItemIndex(int pageIndex, const engine::Node* item) const;
    /// The item of the current page at a point of the viewer's space, or null.
    engine::Node* isTouchItem(engine::Vec2 point) const;
    /// Reads a property list of rows. No kind of row describes an item, so `items` ends up empty.
    static void loadItemConfig(const std::string& path, Nodes& items);

    const Nodes& getPages() const { return pages_; }
    int getPageCount() const { return static_cast<int>(pages_.size()); }
    int getCurPageIndex() const { return currentIndex_; }
    void setPage(int page);
    /// A quick scroll, which `pageChangeCallback` may hear of.
    void scrollToPage(int index, bool notify);
    void scrollToPage(int page, float seconds, PageCallback done);
    float getPositionXByIndex(int index) const;

    /// Shows a dot for each page, with the second picture on that of the current one.
    void setIndicate(const std::string& normal, const std::string& selected);
    void setSelected(int index);

    void update(float seconds) override;

    std::function<void(engine::Object* item, int pageIndex, int itemIndex)> itemClickCallback;
    /// Called as a turn starts.
    PageCallback pageChangeCallback;

protected:
    void onEnter() override { scheduleUpdate(); }
    void drawTree(const engine::DrawContext& own, const engine::DrawContext& forChildren) override;

    /// Moves the pages, at most half a page past either end. False when that held them back.
    virtual bool scrollPages(float dx);
    virtual void handleMoveLogic(const engine::Touch& touch);
    virtual void handleReleaseLogic(const engine::Touch& touch, bool mayTurn);
    virtual void doLayout();

    bool touchDisabled_ = false;
    float itemBaseline_ = 0;

private:
    bool hasIndex(int index) const { return index >= 0 && index < getPageCount(); }
    engine::Node* createPage();
    void addItemToPage(engine::Node* item, int pageIndex);
    void updateAllPagesPosition();
    void updateAllPagesSize();
    void updateBoundaryPages();

    bool maskTouchBegin(const engine::Touch& touch);
    void maskTouchMove(const engine::Touch& touch);
    void maskTouchEnd(const engine::Touch& touch);
    /// Gives the pressed item, if any, its look back, and answers it.
    engine::Node* releaseItem();

    static float getLeftBoundary(const engine::Node& page);
    static float getRightBoundary(const engine::Node& page);
    void movePages(float dx);
    void startScroll(int index, float seconds);
    void autoScroll(float seconds);
    void pageTurningEvent() { setSelected(currentIndex_); }

    void addDot();
    void updateIndicate();

    Nodes pages_;
    std::vector<Nodes> pageItems_;
    engine::Weak<engine::Node> firstPage_;
    engine::Weak<engine::Node> lastPage_;
    engine::Weak<engine::Node> pressedItem_;
    int currentIndex_ = 0;
    bool layoutRequested_ = false;
    bool draggedLeft_ = true;

    bool autoScrolling_ = false;
    /// Negative to the left.
    float remainingDistance_ = 0;
    float speed_ = 0;

    Nodes dots_;
    /// Empty while there are no dots.
    engine::SpriteFrame dotPicture_;
    std::string selectedDotPath_;
};
