/*
 * Makes a player's moves on the tool strip and the item grid by working out where to touch and
 * driving the shared finger there. Each move starts by waiting, through the session, until the
 * strip or grid is at rest, because positions read while it moves would be stale by the time of
 * the touch. Tool moves go through `reachTool`, which turns the page, waits for the tool and picks
 * a place that no other tool covers. Failures are thrown at the step that finds them.
 */
#include "playtest/StationMoves.h"

#include "engine/core/Log.h"
#include "framework/layers/StudioLayer.h"
#include "framework/tools/GridView.h"
#include "framework/tools/ToolManager.h"
#include "framework/tools/ToolPageControl.h"
#include "playtest/Inspection.h"
#include "playtest/Session.h"

using namespace engine;

namespace {

constexpr float kSwipeLength = 120;
/// Swipes run along the bottom edge of the strip, below the tools.
constexpr float kSwipeHeight = 4;
/// Long enough for a finger's last move not to count as a flick.
constexpr float kRestSeconds = 0.15f;
/// Places on a tool that a player might touch, as fractions of a sprite; the likeliest first.
constexpr Vec2 kTouchPlaces[] = {{0.5f, 0.5f}, {0.75f, 0.5f}, {0.25f, 0.5f}, {0.95f, 0.1f}};

void require(bool condition, const std::string& complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

/// The stations ignore their tools while their layout is moving.
bool isLayoutPlaying(const Node& node) {
    // Begins at the node itself and climbs to the root; one playing layer on the way is enough.
    for (const Node* above = &node; above; above = above->getParent()) {
        const auto* layer = dynamic_cast<const StudioLayer*>(above);
        if (layer && layer->getActionTimeLine()->isPlaying()) return true;
    }
    return false;
}

/// Where tools overlap, the earlier one gets the touch.
Vec2 findPlaceOn(const ToolPageControl& strip, int page, int index) {
    // The tool is dereferenced unchecked, so the caller must know that it exists; `reachTool`
    // makes sure of it.
    const Tool& tool = *strip.getTool(page, index);
    // Both sprites are tried at one place before the next place, which makes eight candidates at
    // most.
    for (const Vec2 fractions : kTouchPlaces) {
        for (const Sprite* sprite : {tool.getNormalSprite(), tool.getUseSprite()}) {
            const Vec2 place = sprite->toWorld(sprite->getContentSize().at(fractions));
            // Pages count from 1 but the vector from 0, so page 1 is `getTools()[0]`.
            const auto& tools = strip.getTools()[page - 1];
            const auto first = std::ranges::find_if(tools, [place](const Tool* other) {
                return other->isVisible() && other->isHit(place);
            });
            if (first != tools.end() && *first == &tool) return place;
        }
    }
    throw std::runtime_error("no touch reaches that tool");
}

}  // namespace

ToolPageControl& StationMoves::waitForStrip() {
    // With no strip and no transition that could bring one, it fails at once instead of waiting
    // for the timeout.
    require(director().isInTransition() || findShown<ToolPageControl>(), "there is no tool strip");
    session_.waitUntil("the tool strip to rest", [] {
        // Looked up anew on each frame, since a transition may replace the strip during the wait.
        const auto* strip = findShown<ToolPageControl>();
        return strip && !director().isInTransition() && !strip->isTouchLock() &&
               !strip->isScrolling() && !isLayoutPlaying(*strip);
    });
    return *findShown<ToolPageControl>();
}

void StationMoves::turnToPage(int page) {
    // Each round waits for rest, compares the page and swipes once towards the wanted one, so it
    // need not know how far a swipe turns. Going from page 1 to 3, the finger moves 120 to the
    // left.
    for (Ref<ToolPageControl> strip; (strip = &waitForStrip())->getPage() != page;) {
        require(page >= 1 && page <= strip->getPageCount(), format("there is no page %d", page));
        const int from = strip->getPage();
        const Vec2 start = strip->toWorld({strip->getContentSize().width / 2, kSwipeHeight});
        finger_.press(start);
        finger_.glideTo(start + Vec2{page > from ? -kSwipeLength : kSwipeLength, 0});
        finger_.lift();
        // Without this check, a strip that stays on its page would be swiped forever.
        require(strip->getPage() != from, "the tool strip did not turn");
    }
}

Vec2 StationMoves::reachTool(int page, int index) {
    turnToPage(page);
    // `turnToPage` returns with the strip at rest, so this wait is over at once and only fetches
    // it.
    const Ref<ToolPageControl> strip = &waitForStrip();
    const Tool* tool = strip->getTool(page, index);
    require(tool, format("there is no tool %d on page %d", index, page));
    session_.waitUntil("the tool to be free",
                       [tool] { return tool->isShown() && !tool->isActionLock(); });
    return findPlaceOn(*strip, page, index);
}

void StationMoves::tapTool(int page, int index) {
    finger_.tap(reachTool(page, index));
}

void StationMoves::grabTool(int page, int index) {
    finger_.press(reachTool(page, index));
    // Held weakly because the aiming function outlives this call, and the tool may be gone when it
    // is asked.
    const Weak<Tool> tool = ToolManager::getInstance()->getCurrentTool();
    require(tool, "the touch did not reach the tool");
    finger_.jumpTo(finger_.getPlace() + Vec2{0, Finger::kStride});
    // A tool that the station refuses is no failure: the finger goes on without it.
    finger_.aimWith([tool] { return tool ? tool->getResponsePointAt({}) : Vec2{}; });
}

GridView& StationMoves::waitForGrid() {
    // Unlike the strip, a grid that isn't there is noticed only when the wait times out.
    session_.waitUntil("the item grid", [] {
        const auto* grid = findShown<GridView>();
        return grid && !grid->isMoving() && !grid->hasActions() && !isLayoutPlaying(*grid);
    });
    return *findShown<GridView>();
}

void StationMoves::tapItem(int index) {
    // Drags the grid until the item's centre lies inside the view, then taps it. The item's place
    // is read again in each round, as the drag has moved it.
    for (int drags = 0;; ++drags) {
        const Ref<GridView> grid = &waitForGrid();
        const Node* item = grid->getItemNode(index);
        require(item, format("there is no item %d", index));
        const Vec2 place = item->getWorldBox().centre();
        const Rect view = grid->getViewRect();
        if (view.contains(place)) return finger_.tap(place);

        // Allows as many drags as there are items: with 6 items, a seventh drag is refused.
        require(drags < grid->getItemCount(), "the item grid does not scroll");
        // Keeps the drag's end inside the view. In a view 400 wide the reach is 180, so for an
        // item 500 to the right of the centre the finger goes 180 to the left, and the next round
        // does more.
        const Vec2 reach = view.size.centre() * 0.9f;
        const Vec2 way = view.centre() - place;
        finger_.press(view.centre());
        finger_.glideTo(view.centre() + Vec2{std::clamp(way.x, -reach.x, reach.x),
                                             std::clamp(way.y, -reach.y, reach.y)});
        session_.wait(kRestSeconds);
        finger_.lift();
    }
}
