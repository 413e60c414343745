#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Layer.h"
#include "framework/tools/Tool.h"

/// The strip of tools, a page of them at a time. It is as wide as the screen and its tools stand
/// within the design width, clear of the screen's sides. A sideways swipe turns the page; any other
/// touch is passed on to the tool manager. Pages and the places on them are counted from 1.
class ToolPageControl : public engine::Layer {
public:
    using PageCallback = std::function<void(int page)>;

    static ToolPageControl* create(float pageHeight, float marginBottom);
    bool init(float pageHeight, float marginBottom);

    /// A page beyond the last opens a new one at the end.
    void addTool(Tool* tool, int page);
    /// Null outside the strip.
    Tool* getTool(int page, int index) const;
    /// The first with that tag, or null.
    Tool* getTool(const std::string& tag) const;
    /// Page by page.
    const std::vector<std::vector<engine::Ref<Tool>>>& getTools() const { return tools_; }
    const std::vector<engine::Ref<engine::Node>>& getPages() const { return slide_->getChildren(); }
    int getPageCount() const { return static_cast<int>(tools_.size()); }

    /// The page that is shown, or being scrolled to.
    int getPage() const { return page_; }
    /// Shows the page at once, or the nearest that there is.
    void setPage(int page);
    /// Does nothing for a page that the strip lacks or a negative time.
    void scrollToPage(int page, float seconds, PageCallback done = {});
    /// Hears of the pages that a swipe turns to, and of no others.
    void setPageChangeCallback(PageCallback callback) { onPageChange_ = std::move(callback); }
    bool isScrolling() const { return gesture_ == Gesture::Swipe || slide_->hasActions(); }

    /// Shows a dot for each page.
    void setIndicate(const std::string& dot, const std::string& currentDot);
    /// While locked, a new touch neither scrolls the strip nor takes a tool.
    void setTouchLock(bool locked) { touchLock_ = locked; }
    bool isTouchLock() const { return touchLock_; }

protected:
    void onExit() override;

private:
    enum class Gesture { None, Undecided, Swipe, Tool };

    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch, bool cancelled);
    bool isOnStrip(engine::Vec2 point) const;
    bool follows(const engine::Touch& touch) const;
    void decideGesture(const engine::Touch& touch);
    void swipe(const engine::Touch& touch);
    int getPageAfterSwipe(const engine::Touch& touch) const;

    void turnTo(int page, float seconds);
    /// Only the tools of the page that is shown, or being scrolled to, take touches.
    void offerPage();
    void settle(float seconds);
    /// Measured in pages from the first.
    void setScroll(float scroll);
    void layOutPage(int page);
    void updateDots();

    std::vector<std::vector<engine::Ref<Tool>>> tools_;
    engine::Ref<engine::Node> slide_ = engine::Node::create();
    engine::Ref<engine::Node> dots_ = engine::Node::create();
    engine::SpriteFrame dot_;
    engine::SpriteFrame currentDot_;
    PageCallback onPageChange_;
    float marginBottom_ = 0;
    float scroll_ = 0;
    int page_ = 1;
    bool touchLock_ = false;

    Gesture gesture_ = Gesture::None;
    int finger_ = 0;
    float travelled_ = 0;
    /// Sideways, in points.
    float lastMove_ = 0;
};
