#include "framework/tools/ToolPageControl.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/services/TQVisibleRect.h"
#include "framework/tools/ToolManager.h"

using namespace engine;

namespace {

/// What a page leaves free at each side of the screen, so that its outer tools stand whole.
constexpr float kPageSideRoom = 10;

constexpr float kDotPitch = 24;
/// The dots hang below the strip, clear of the tools' shadows.
constexpr float kDotsY = -18;

constexpr float kSettleSeconds = 0.3f;
/// A swipe turns the page when it has gone this far, or half as far and ends in a flick.
constexpr float kTurnDistance = 70;
constexpr float kFlickMove = 6;
/// How much of the finger's move the strip follows beyond its first and last page.
constexpr float kEdgeGive = 0.35f;
/// A swipe that began on a tool and rises this far was meant to take the tool, however far it went.
constexpr float kTakeRise = 30;

ToolManager& manager() {
    return *ToolManager::getInstance();
}

SpriteFrame loadDot(const std::string& picture) {
    SpriteFrame frame = SpriteFrame::load(picture);
    if (!frame) logLine("not found img:%s", picture.c_str());
    return frame;
}

}  // namespace

ToolPageControl* ToolPageControl::create(float pageHeight, float marginBottom) {
    return createPooled<ToolPageControl>(pageHeight, marginBottom);
}

bool ToolPageControl::init(float pageHeight, float marginBottom) {
    marginBottom_ = marginBottom;
    setContentSize({getContentSize().width, pageHeight});
    dots_->setPosition({getContentSize().width / 2, kDotsY});
    addChild(dots_);
    addChild(slide_);
    addTouchListener({.swallows = true,
                      .onBegan = [this](const Touch& touch) { return touchBegan(touch); },
                      .onMoved = [this](const Touch& touch) { touchMoved(touch); },
                      .onEnded = [this](const Touch& touch) { touchEnded(touch, false); },
                      .onCancelled = [this](const Touch& touch) { touchEnded(touch, true); }});
    return true;
}

void ToolPageControl::addTool(Tool* tool, int page) {
    if (!tool) return;
    page = std::clamp(page, 1, getPageCount() + 1);
    if (page > getPageCount()) {
        tools_.emplace_back();
        slide_->addChild(Node::create());
        setScroll(scroll_);
        updateDots();
    }
    tools_[page - 1].emplace_back(tool);
    tool->setOffered(page == page_);
    getPages()[page - 1]->addChild(tool);
    layOutPage(page);
}

void ToolPageControl::layOutPage(int page) {
    // A page's own space is the design area's, and the effects rely on it. Its tools share the
    // design width in equal slots, but keep clear of the screen's sides.
    const Size size = getContentSize();
    const float inset = TQVisibleRect::getDesignOffset().x;
    Node& layer = *getPages()[page - 1];
    layer.setContentSize({size.width - 2 * inset, size.height});
    layer.setPosition({size.width * static_cast<float>(page - 1) + inset, 0});

    const auto& tools = tools_[page - 1];
    const float side = std::max(kPageSideRoom - inset, 0.0f);
    const float slot = (layer.getContentSize().width - 2 * side) / static_cast<float>(tools.size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
        tools[i]->setAnchor({0.5f, 0});
        tools[i]->setPosition({side + slot * (static_cast<float>(i) + 0.5f), marginBottom_});
    }
}

Tool* ToolPageControl::getTool(int page, int index) const {
    if (page < 1 || page > getPageCount()) return nullptr;
    const auto& tools = tools_[page - 1];
    return index < 1 || index > std::ssize(tools) ? nullptr : tools[index - 1].get();
}

Tool* ToolPageControl::getTool(const std::string& tag) const {
    for (const auto& page : tools_) {
        const auto tool = std::ranges::find(page, tag, &Tool::getToolTag);
        if (tool != page.end()) return *tool;
    }
    return nullptr;
}

void ToolPageControl::setPage(int page) {
    turnTo(std::clamp(page, 1, std::max(getPageCount(), 1)), 0);
}

void ToolPageControl::scrollToPage(int page, float seconds, PageCallback done) {
    if (page < 1 || page > getPageCount() || seconds < 0) return;
    turnTo(page, seconds);
    if (!done) return;
    if (seconds == 0) return done(page);
    run(after(seconds, [page, done = std::move(done)] { done(page); }));
}

void ToolPageControl::turnTo(int page, float seconds) {
    if (page != std::exchange(page_, page)) {
        gesture_ = Gesture::None;
        if (isRunning()) manager().putToolsDown();
        updateDots();
        offerPage();
    }
    settle(seconds);
}

void ToolPageControl::offerPage() {
    // The station has been told of the new page, so a tool of the old one must not answer now.
    for (int page = 1; page <= getPageCount(); ++page) {
        for (Tool* tool : tools_[page - 1]) tool->setOffered(page == page_);
    }
}

void ToolPageControl::settle(float seconds) {
    slide_->stopAllActions();
    const auto target = static_cast<float>(page_ - 1);
    if (seconds == 0 || scroll_ == target) return setScroll(target);
    slide_->run(eased(ease::sineOut, tween(seconds, [this, target](Node&) {
                          return [this, target, from = scroll_](float t) {
                              setScroll(std::lerp(from, target, t));
                          };
                      })));
}

void ToolPageControl::setScroll(float scroll) {
    scroll_ = scroll;
    slide_->setPositionX(-scroll * getContentSize().width);
    // Nothing is clipped, since tools leave the strip. Pages off the screen are hidden instead.
    for (int page = 0; page < getPageCount(); ++page)
        getPages()[page]->setVisible(std::abs(static_cast<float>(page) - scroll) < 1);
    manager().keepUnderFinger();
}

void ToolPageControl::setIndicate(const std::string& dot, const std::string& currentDot) {
    dot_ = loadDot(dot);
    currentDot_ = loadDot(currentDot);
    updateDots();
}

void ToolPageControl::updateDots() {
    dots_->removeAllChildren();
    const float middle = static_cast<float>(getPageCount() + 1) / 2;
    for (int page = 1; page <= getPageCount(); ++page) {
        if (Sprite* dot = Sprite::create(page == page_ ? currentDot_ : dot_)) {
            dot->setPositionX((static_cast<float>(page) - middle) * kDotPitch);
            dots_->addChild(dot);
        }
    }
}

void ToolPageControl::onExit() {
    gesture_ = Gesture::None;
    settle(0);
}

bool ToolPageControl::isOnStrip(Vec2 point) const {
    const Vec2 place = toLocal(point);
    if (place.y >= 2 * kDotsY && place.y <= getContentSize().height) return true;
    // A tall tool reaches above the strip.
    return std::ranges::any_of(tools_, [point](const auto& page) {
        return std::ranges::any_of(page, [point](const Tool* tool) {
            return tool->isOffered() && tool->isShown() && !tool->isActionLock() &&
                   tool->isHit(point, manager().isActive(tool));
        });
    });
}

bool ToolPageControl::touchBegan(const Touch& touch) {
    if (!isShown() || !isOnStrip(touch.location)) return false;
    // A finger that merely rests on the strip gives way to a new one; one at work doesn't.
    if (touchLock_ || gesture_ == Gesture::Swipe || manager().getCurrentTool()) return true;
    gesture_ = Gesture::Undecided;
    finger_ = touch.id;
    travelled_ = lastMove_ = 0;
    manager().touchBegan(touch, true);
    return true;
}

bool ToolPageControl::follows(const Touch& touch) const {
    return gesture_ != Gesture::None && touch.id == finger_;
}

void ToolPageControl::touchMoved(const Touch& touch) {
    if (!follows(touch)) return;
    if (gesture_ == Gesture::Undecided) decideGesture(touch);
    if (gesture_ == Gesture::Swipe) swipe(touch);
    if (gesture_ != Gesture::Swipe) manager().touchMoved(touch);
}

void ToolPageControl::decideGesture(const Touch& touch) {
    travelled_ += touch.delta().length();
    if (travelled_ <= kTapSlack) return;
    const Vec2 way = touch.location - touch.start;
    // A finger that goes up or down was reaching for a tool (one still on its way home, say), so
    // only a sideways move turns the page.
    const bool upright = std::abs(way.y) > std::abs(way.x);
    const bool wantsTool = manager().isInUse() || upright;
    gesture_ = wantsTool || getPageCount() < 2 ? Gesture::Tool : Gesture::Swipe;
    if (gesture_ != Gesture::Swipe) return;
    manager().suspendTouch(touch);
    slide_->stopAllActions();
}

void ToolPageControl::swipe(const Touch& touch) {
    const Vec2 way = touch.location - touch.start;
    if (manager().getCurrentTool() && way.y > kTakeRise) {
        gesture_ = Gesture::Tool;
        return settle(kSettleSeconds);
    }
    lastMove_ = touch.delta().x;
    const bool pastEdge = scroll_ < 0 || scroll_ > static_cast<float>(getPageCount() - 1);
    setScroll(scroll_ - lastMove_ * (pastEdge ? kEdgeGive : 1) / getContentSize().width);
}

void ToolPageControl::touchEnded(const Touch& touch, bool cancelled) {
    if (!follows(touch)) return;
    if (std::exchange(gesture_, Gesture::None) != Gesture::Swipe) {
        return cancelled ? manager().touchCancelled(touch) : manager().touchEnded(touch);
    }
    manager().abandonTouch(touch);
    const int left = page_;
    turnTo(cancelled ? page_ : getPageAfterSwipe(touch), kSettleSeconds);
    if (page_ != left && onPageChange_) PageCallback{onPageChange_}(page_);
}

int ToolPageControl::getPageAfterSwipe(const Touch& touch) const {
    const float way = touch.location.x - touch.start.x;
    const bool flicked = lastMove_ * way > 0 && std::abs(lastMove_) >= kFlickMove;
    if (std::abs(way) < (flicked ? kTurnDistance / 2 : kTurnDistance)) return page_;
    return std::clamp(page_ + (way < 0 ? 1 : -1), 1, getPageCount());
}
