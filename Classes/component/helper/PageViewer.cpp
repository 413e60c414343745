/*
 * Lays pages out in a row with the current one at x 0, and turns touches into item clicks or page
 * turns. A touch first presses an item; a fast sideways move lets go of it and drags the pages
 * instead, and the release then picks the page to settle on. Settling sets the current index at
 * once, and `update` moves the pages there step by step. Adding items or calling `setPage` merely
 * requests a layout, which the next draw carries out. Dragging depends on that layout, since it
 * sets the first and last page that bound the movement.
 */
#include "Classes/component/helper/PageViewer.h"

#include "Classes/component/helper/OwnTouches.h"
#include "engine/actions/Actions.h"
#include "engine/files/PropertyList.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

constexpr Rgba kBackground{255, 255, 0, 0};
constexpr int kCoverZ = 10;
constexpr std::uint8_t kPressedOpacity = 127;
/// One move longer than this lets go of a pressed item.
constexpr float kLongestPressMove = 10;
/// A page pulled by its width over this turns.
constexpr float kTurnDivisor = 10;
constexpr float kTurnSeconds = 0.2f;

}  // namespace

PageViewer* PageViewer::create(float height) {
    PageViewer* viewer = pooled(new PageViewer);
    return viewer->initPages(height) ? viewer : nullptr;
}

bool PageViewer::initPages(float height) {
    setFill(kBackground);
    setContentSize({director().getVisibleSize().width, height});
    setIgnoreAnchorForPosition(false);
    Layer* cover = Layer::create();
    cover->setContentSize(getContentSize());
    addChild(cover, kCoverZ);
    listenWithMembers(this, true, &PageViewer::maskTouchBegin, &PageViewer::maskTouchMove,
                      &PageViewer::maskTouchEnd, &PageViewer::maskTouchEnd);
    return true;
}

void PageViewer::addItem(Node* item) {
    if (!item) return;
    // `pages_` and `pageItems_` grow together, so that one index serves both.
    pages_.emplace_back(createPage());
    pageItems_.emplace_back();
    addItemToPage(item, getPageCount() - 1);
}

void PageViewer::addItem(Node* item, int page) {
    // With 3 pages, page 5 opens page 4, while 0 or less goes to page 1.
    if (pages_.empty() || page > getPageCount()) return addItem(item);
    if (item) addItemToPage(item, std::max(page, 1) - 1);
}

Node* PageViewer::createPage() {
    Layer* page = Layer::create();
    page->setContentSize(getContentSize());
    addChild(page);
    addDot();
    return page;
}

void PageViewer::addItemToPage(Node* item, int pageIndex) {
    // A widget that took touches itself could keep them from the viewer, which handles both the
    // click and the swipe.
    if (auto* widget = dynamic_cast<Widget*>(item)) widget->setTouchEnabled(false);
    Node& page = *pages_[pageIndex];
    page.addChild(item);
    pageItems_[pageIndex].emplace_back(item);

    // The whole page is spread anew for each item added: on a page 600 wide, three items get
    // columns of 200 and stand centred at 100, 300 and 500.
    const float column = page.getContentSize().width / std::ssize(page.getChildren());
    float x = column / 2;
    for (const auto& child : page.getChildren()) {
        child->setIgnoreAnchorForPosition(false);
        child->setAnchor({0.5f, 0});
        child->setPosition({x, itemBaseline_});
        x += column;
    }
    layoutRequested_ = true;
}

Node* PageViewer::getItem(int page, int place) const {
    const Nodes items = getPageItems(page);
    return place >= 1 && place <= std::ssize(items) ? items[place - 1].get() : nullptr;
}

PageViewer::Nodes PageViewer::getPageItems(int page) const {
    return hasIndex(page - 1) ? pageItems_[page - 1] : Nodes{};
}

int PageViewer::getPageItemIndex(int pageIndex, const Node* item) const {
    const Nodes items = getPageItems(pageIndex + 1);
    const auto found = std::ranges::find(items, item, &Ref<Node>::get);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

Node* PageViewer::isTouchItem(Vec2 point) const {
    // Item boxes are in the page's space, which agrees with the viewer's while the current page
    // rests at x 0. Where items overlap, the one added first wins.
    for (Node* item : getPageItems(currentIndex_ + 1)) {
        if (item->getBoundingBox().contains(point)) return item;
    }
    return nullptr;
}

void PageViewer::loadItemConfig(const std::string& path, Nodes& items) {
    items.clear();
    loadPropertyList(path);
}

void PageViewer::setPage(int page) {
    // Not checked here: the layout brings an index that is out of range to the nearest page.
    currentIndex_ = page - 1;
    layoutRequested_ = true;
}

float PageViewer::getPositionXByIndex(int index) const {
    return getContentSize().width * static_cast<float>(index - currentIndex_);
}

void PageViewer::drawTree(const DrawContext& own, const DrawContext& forChildren) {
    // The flag is cleared before the layout runs, so a request made during it is kept for the next
    // draw.
    if (std::exchange(layoutRequested_, false)) doLayout();
    ColorLayer::drawTree(own, forChildren);
}

void PageViewer::doLayout() {
    updateAllPagesPosition();
    updateAllPagesSize();
    updateBoundaryPages();
    updateIndicate();
}

void PageViewer::updateAllPagesPosition() {
    // The order of min and max matters without pages: min gives -1 and max lifts it to 0, whereas
    // `std::clamp` may not be given an upper bound below the lower.
    currentIndex_ = std::max(0, std::min(currentIndex_, getPageCount() - 1));
    for (int index = 0; index < getPageCount(); ++index) {
        pages_[index]->setPosition({getPositionXByIndex(index), 0});
    }
    // The pages are where a scroll under way was taking them; going on would overshoot.
    remainingDistance_ = 0;
}

void PageViewer::updateAllPagesSize() {
    for (const auto& page : pages_) page->setContentSize(getContentSize());
}

void PageViewer::updateBoundaryPages() {
    firstPage_ = pages_.empty() ? nullptr : pages_.front().get();
    lastPage_ = pages_.empty() ? nullptr : pages_.back().get();
}

bool PageViewer::maskTouchBegin(const Touch& touch) {
    const Vec2 point = toLocal(touch.location);
    if (touchDisabled_ || !isShown() || !Rect({}, getContentSize()).contains(point)) return false;
    // An item still pressed from an earlier touch gets its opacity back before the pointer to it
    // is replaced.
    releaseItem();
    pressedItem_ = isTouchItem(point);
    if (pressedItem_) pressedItem_->setOpacity(kPressedOpacity);
    return true;
}

void PageViewer::maskTouchMove(const Touch& touch) {
    // Each move is judged alone, not their sum: two moves of 8 keep the item pressed, while one of
    // 11 lets go and already drags the pages.
    if (pressedItem_ && std::abs(touch.delta().x) <= kLongestPressMove) return;
    releaseItem();
    if (getPageCount() > 1) handleMoveLogic(touch);
}

void PageViewer::maskTouchEnd(const Touch& touch) {
    Node* item = releaseItem();
    // While an item stayed pressed the touch moved no page, so a click has nothing to settle.
    // Without an item or a callback the pages must still find their place.
    if (!item || !itemClickCallback) return handleReleaseLogic(touch, true);
    callIfSet(itemClickCallback, item, currentIndex_, getPageItemIndex(currentIndex_, item));
}

Node* PageViewer::releaseItem() {
    Node* item = std::exchange(pressedItem_, nullptr);
    if (item) item->setOpacity(kOpaque);
    return item;
}

void PageViewer::handleMoveLogic(const Touch& touch) {
    const float dx = touch.delta().x;
    // A purely vertical move keeps the last direction, which selects the end that `scrollPages`
    // checks.
    if (dx != 0) draggedLeft_ = dx < 0;
    scrollPages(dx);
}

void PageViewer::handleReleaseLogic(const Touch& /*touch*/, bool mayTurn) {
    if (!hasIndex(currentIndex_)) return;
    const float x = pages_[currentIndex_]->getPosition().x;
    const int wanted = currentIndex_ + (x < 0 ? 1 : -1);
    // With a width of 600, a page pulled to x -75 passes the 60 needed and the next page is
    // wanted. If there is none, or the pull was shorter, the current page slides back without a
    // notice.
    const bool turns =
        mayTurn && std::abs(x) >= getContentSize().width / kTurnDivisor && hasIndex(wanted);
    scrollToPage(turns ? wanted : currentIndex_, turns);
}

float PageViewer::getLeftBoundary(const Node& page) {
    return page.getPosition().x - page.getAnchorInPoints().x;
}

float PageViewer::getRightBoundary(const Node& page) {
    return getLeftBoundary(page) + page.getContentSize().width;
}

bool PageViewer::scrollPages(float dx) {
    if (!firstPage_ || !lastPage_) return false;
    // The limit is the distance that brings the outer edge of the end page to 0. With a right
    // boundary of 300, a move of -350 is cut to -300.
    const float limit =
        draggedLeft_ ? -getRightBoundary(*lastPage_) : -getLeftBoundary(*firstPage_);
    const bool heldBack = draggedLeft_ ? dx <= limit : dx >= limit;
    movePages(heldBack ? limit : dx);
    return !heldBack;
}

void PageViewer::movePages(float dx) {
    for (const auto& page : pages_) page->setPositionX(page->getPosition().x + dx);
}

void PageViewer::scrollToPage(int index, bool notify) {
    if (!hasIndex(index)) return;
    startScroll(index, kTurnSeconds);
    if (notify) callIfSet(pageChangeCallback, index + 1);
}

void PageViewer::scrollToPage(int page, float seconds, PageCallback done) {
    if (!hasIndex(page - 1) || seconds < 0) return;
    // Zero must be handled apart, as `startScroll` divides by the time. `done` is then called at
    // once, before the layout has moved the pages.
    if (seconds == 0) {
        setPage(page);
        callIfSet(done, page);
        return;
    }
    startScroll(page - 1, seconds);
    // `done` runs on a timer of its own and not on arrival, so another scroll started meanwhile
    // does not hold it back.
    run(after(seconds, [done, page] { callIfSet(done, page); }));
}

void PageViewer::startScroll(int index, float seconds) {
    currentIndex_ = index;
    // Measured from where the page is now, so a drag is taken into account: a target at x 525
    // gives -525, and over 0.2 s a speed of 2625 a second.
    remainingDistance_ = -pages_[index]->getPosition().x;
    speed_ = std::abs(remainingDistance_) / seconds;
    autoScrolling_ = true;
}

void PageViewer::update(float seconds) {
    if (autoScrolling_) autoScroll(seconds);
}

void PageViewer::autoScroll(float seconds) {
    // The last step is cut to exactly what remains, so the distance ends at 0 and the comparison
    // below is reliable. The dots change only then, although the index changed at the start.
    const float step = std::clamp(remainingDistance_, -speed_ * seconds, speed_ * seconds);
    remainingDistance_ -= step;
    autoScrolling_ = remainingDistance_ != 0;
    scrollPages(step);
    if (!autoScrolling_) pageTurningEvent();
}
