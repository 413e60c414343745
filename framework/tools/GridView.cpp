/*
 * Lays cells out in lanes inside a container and scrolls by moving that container. `scrolled_`
 * says where the list stands: 0 at the start, `scrollRange_` at the end, and outside these while
 * it is pulled past an end. The finger, the tween of `scrollTo` and the deceleration timer all
 * change it through `setScrolled`, which is why `touchBegin` and `scrollTo` call `stopMoving`
 * first. `touchMove` notes the latest speed, and `touchEnd` leaves it to `decelerate` to coast on
 * and spring back.
 */
#include "framework/tools/GridView.h"

#include "engine/actions/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "framework/tools/Adapter.h"
#include "framework/tools/ToolManager.h"

using namespace engine;

namespace {

constexpr const char* kDecelerationKey = "deceleration";
constexpr const char* kRestKey = "rest";
/// A finger that has been still for this long flicks nothing when it lifts.
constexpr float kRestSeconds = 0.1f;

// Of the speed or the overshoot, the share that is left after a step.
constexpr float kCoasting = 0.94f;
constexpr float kBraking = 0.5f;
constexpr float kSpring = 0.8f;
/// Less than this, in points, can't be seen.
constexpr float kStill = 0.3f;
/// The overshoot at which the list no longer follows the finger.
constexpr float kLongestPull = 120;
/// The list is cut off at its ends only, so that a highlight may be wider than the grid.
constexpr float kSideRoom = 100;

}  // namespace

GridView* GridView::create(Size size) {
    return createPooled<GridView>(size);
}

bool GridView::init(Size size) {
    setContentSize(size);
    addChild(container_);
    addTouchListener({.swallows = true,
                      .onBegan = [this](const Touch& touch) { return touchBegin(touch); },
                      .onMoved = [this](const Touch& touch) { touchMove(touch); },
                      .onEnded = [this](const Touch& touch) { touchEnd(touch); },
                      .onCancelled = [this](const Touch& touch) { touchCancel(touch); }});
    return true;
}

void GridView::setDirection(int direction, int count) {
    vertical_ = direction != kHorizontal;
    // At least 1, because `layOutItems` divides by it.
    countAcross_ = std::max(count, 1);
    layOutItems();
}

void GridView::setVSpace(float space) {
    space_ = space;
    layOutItems();
}

// Only stores the adapter. The constructor of `Adapter` calls this before a derived class is
// built, so a refresh from here would not reach the overrides.
void GridView::setAdapter(Adapter* adapter) {
    adapter_ = adapter;
}

void GridView::setItems(Items items) {
    // The pressed cell is cancelled while it is still in the list, and any movement ends before
    // the new cells take its place.
    cancelTouchedItem();
    stopMoving();
    container_->removeAllChildren();
    items_ = std::move(items);
    // Later loops use each entry without a check, and the numbering leaves no gaps.
    std::erase(items_, nullptr);
    for (const auto& item : items_) container_->addChild(item);
    scrolled_ = 0;
    refresh();
}

Node* GridView::getItemNode(int index) const {
    return index < 1 || index > getItemCount() ? nullptr : items_[index - 1].get();
}

int GridView::getItemIndex(const Node* item) const {
    const auto place = std::ranges::find(items_, item, &Ref<Node>::get);
    return place == items_.end() ? -1 : static_cast<int>(place - items_.begin()) + 1;
}

// Each cell has been through `itemView` before the first one gets `itemRefresh`.
void GridView::refresh() {
    layOutItems();
    if (!adapter_) return;
    for (int index = 1; index <= getItemCount(); ++index)
        adapter_->itemView(getItemNode(index), index);
    adapter_->refresh();
}

// All cells share the scale that fits the widest into a lane. Say a vertical view of 300 by 400
// has 2 lanes, a space of 5 and 7 cells of 200 by 100. A lane is 150, the scale 0.75, the pitch
// 80, and 4 lines take 320, so the lead is 40. The third cell stands at 75 across and 160 along,
// which is y = 240, since y counts upwards.
void GridView::layOutItems() {
    // Sizes as {across the list, along it}.
    const auto turned = [this](Size size) {
        return vertical_ ? size : Size{size.height, size.width};
    };
    const Size view = turned(getContentSize());
    const float lane = view.width / static_cast<float>(countAcross_);
    Size cell;
    for (const auto& item : items_) {
        const Size size = turned(item->getContentSize());
        cell = {std::max(cell.width, size.width), std::max(cell.height, size.height)};
    }
    const float scale = cell.width > lane ? lane / cell.width : 1;
    const float pitch = cell.height * scale + space_;
    const int lines = (getItemCount() + countAcross_ - 1) / countAcross_;
    // A list that is shorter than the view stands in its middle, with no empty end.
    const float lead = std::max(view.height - pitch * static_cast<float>(lines), 0.0f) / 2;

    for (int i = 0; i < getItemCount(); ++i) {
        const float across = lane * (static_cast<float>(i % countAcross_) + 0.5f);
        const float along = lead + pitch * (static_cast<float>(i / countAcross_) + 0.5f);
        items_[i]->setAnchor(kAnchorCentre);
        items_[i]->setScale(scale);
        items_[i]->setPosition(vertical_ ? Vec2{across, view.height - along}
                                         : Vec2{along, view.width - across});
    }
    scrollRange_ = std::max(pitch * static_cast<float>(lines) - view.height, 0.0f);
    // The range may have shrunk. Taking off the overshoot brings the list back to the nearer end
    // and leaves it alone inside the range.
    setScrolled(scrolled_ - getOvershoot());
}

void GridView::drawTree(const DrawContext& own, const DrawContext& forChildren) {
    const Vec2 room = vertical_ ? Vec2{kSideRoom, 0} : Vec2{0, kSideRoom};
    const Rect shown = Rect::between(-room, getContentSize().at({1, 1}) + room);
    own.renderer.clipToRect(own.transform.apply(shown), [&] { Node::drawTree(own, forChildren); });
}

bool GridView::touchBegin(const Touch& touch) {
    if (!isShown() || !getViewRect().contains(touch.location)) return false;
    // A second finger is claimed but has no effect, as its id never matches `finger_`.
    if (finger_) return true;
    finger_ = touch.id;
    stopMoving();
    movedDistance_ = 0;
    touchedItem_ = getTouchNode(touch);
    if (adapter_ && touchedItem_) adapter_->itemDown(touchedItem_);
    return true;
}

void GridView::touchMove(const Touch& touch) {
    if (finger_ != touch.id) return;
    speed_ = getForwardShare(touch.delta());
    // Without this, a finger that drags, stops and then lifts would still flick with the speed of
    // its last move.
    scheduleOnce(kRestKey, kRestSeconds, [this](float) { speed_ = 0; });
    // While the finger is outside the view the list stands still, and the next move inside reports
    // `Began` again.
    getViewRect().contains(touch.location) ? handleMoveLogic(touch) : handleReleaseLogic(touch);
    movedDistance_ += touch.delta().length();
    // The distance is the length of the whole path, so returning to the starting point doesn't
    // make a drag a tap again.
    if (movedDistance_ > kTapSlack) cancelTouchedItem();
}

void GridView::handleMoveLogic(const Touch& touch) {
    moveContainer(getForwardShare(touch.delta()));
    scrollCallback(std::exchange(scrolling_, true) ? ScrollState::Moved : ScrollState::Began);
}

void GridView::handleReleaseLogic(const Touch& /*touch*/) {
    scrolling_ = false;
}

void GridView::touchEnd(const Touch& touch) {
    if (finger_ != touch.id) return;
    finger_.reset();
    scrollCallback(ScrollState::Ended);
    handleReleaseLogic(touch);
    // The wobble of a tap is no flick.
    if (!decelerates_ || movedDistance_ <= kTapSlack) speed_ = 0;
    startDeceleration();

    // The member is cleared first, so that a callback that calls `setItems` can't cancel this cell
    // as well. The reference keeps the cell alive until the click is delivered.
    const Ref<Node> item = std::exchange(touchedItem_, nullptr).get();
    if (!item) return;
    if (adapter_) adapter_->itemUp(item);
    if (onItemClick_) ItemClick{onItemClick_}(this, getItemIndex(item));
}

void GridView::touchCancel(const Touch& touch) {
    if (finger_ != touch.id) return;
    // With the cell gone, `touchEnd` calls neither `itemUp` nor the click, but still reports
    // `Ended` and lets an overshoot spring back.
    cancelTouchedItem();
    speed_ = 0;
    touchEnd(touch);
}

void GridView::onExit() {
    // A finger left noted here would make `touchBegin` ignore the next one.
    finger_.reset();
    cancelTouchedItem();
}

Node* GridView::getTouchNode(const Touch& touch) const {
    const auto item = std::ranges::find_if(
        items_, [&touch](const Node* cell) { return cell->boxContains(touch.location); });
    return item == items_.end() ? nullptr : item->get();
}

void GridView::cancelTouchedItem() {
    Node* item = std::exchange(touchedItem_, nullptr);
    if (adapter_ && item) adapter_->itemCancel(item);
}

void GridView::scrollCallback(ScrollState state) const {
    // Called through a copy, so that the handler may set another callback while it runs. Coasting
    // and tweens are not reported.
    if (onScroll_) ScrollCallback{onScroll_}(state, getContentOffset());
}

Vec2 GridView::getForward() const {
    // Y points up, so content moves up towards the end of a vertical list, and left towards the
    // end of a horizontal one.
    return vertical_ ? Vec2{0, 1} : Vec2{-1, 0};
}

float GridView::getForwardShare(Vec2 move) const {
    return move.x * getForward().x + move.y * getForward().y;
}

void GridView::setScrolled(float scrolled) {
    scrolled_ = scrolled;
    container_->setPosition(getForward() * scrolled);
}

// A pull further outwards gets weaker with the overshoot: at 60 points past an end, a move of 10
// counts as 5, and from 120 on as nothing. A move back towards the list counts in full.
void GridView::moveContainer(float distance) {
    const float overshoot = getOvershoot();
    if (overshoot * distance > 0)
        distance *= std::max(1 - std::abs(overshoot) / kLongestPull, 0.0f);
    setScrolled(scrolled_ + distance);
}

void GridView::scrollToRightAndBottom(float seconds, bool animated) {
    scrollTo(scrollRange_, animated ? seconds : 0);
}

void GridView::scrollTo(float scrolled, float seconds) {
    stopMoving();
    if (seconds <= 0 || scrolled == scrolled_) return setScrolled(scrolled);
    container_->run(eased(ease::sineOut, tween(seconds, [this, scrolled](Node&) {
                              return [this, scrolled, from = scrolled_](float t) {
                                  setScrolled(std::lerp(from, scrolled, t));
                              };
                          })));
}

// Also true for a moment after a plain tap, until the first step of `decelerate` finds the list at
// rest.
bool GridView::isMoving() const {
    return container_->hasActions() || scheduler().isScheduled(this, kDecelerationKey);
}

void GridView::stopMoving() {
    container_->stopAllActions();
    unschedule(kDecelerationKey);
    speed_ = 0;
}

void GridView::startDeceleration() {
    // A rest timer still waiting would cut the coasting short.
    unschedule(kRestKey);
    schedule(kDecelerationKey, 0, [this](float) { decelerate(); });
}

// One step of coasting. From a speed of 12, with no end in the way, the list covers about 195
// points in 60 steps before the speed drops below `kStill`.
void GridView::decelerate() {
    moveContainer(speed_);
    const float overshoot = getOvershoot();
    speed_ *= overshoot == 0 ? kCoasting : kBraking;
    const bool atRest = std::abs(speed_) < kStill && std::abs(overshoot) < kStill;
    // An overshoot of 10 shrinks to 8 in this step. At rest the remainder is taken off whole, so
    // the list stops exactly at its end.
    setScrolled(scrolled_ - overshoot * (atRest ? 1 : 1 - kSpring));
    if (atRest) {
        unschedule(kDecelerationKey);
        speed_ = 0;
    }
}
