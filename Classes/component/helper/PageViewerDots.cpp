// The row of dots along the bottom edge of a `PageViewer`.

#include "Classes/component/helper/PageViewer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Above the cover layer, which the viewer adds at 10.
constexpr int kDotZ = 100;
constexpr int kDotTag = 1000;
constexpr int kMarkTag = 1001;
constexpr float kDotGap = 20;

SpriteFrame loadOrComplain(const std::string& path) {
    const SpriteFrame picture = SpriteFrame::load(path);
    if (!picture) logLine("not found img:%s", path.c_str());
    return picture;
}

}  // namespace

void PageViewer::setIndicate(const std::string& normal, const std::string& selected) {
    const SpriteFrame picture = loadOrComplain(normal);
    // A normal picture that can't be loaded leaves the present dots as they are.
    if (!picture) return;
    dotPicture_ = picture;
    selectedDotPath_ = selected;
    // The list is emptied before `addDot` refills it, so that a dot's place in it stays the index
    // of its page.
    for (Node* dot : std::exchange(dots_, {})) removeChild(dot);
    for (int page = 0; page < getPageCount(); ++page) addDot();
}

void PageViewer::addDot() {
    Sprite* dot = Sprite::create(dotPicture_);
    // Until a picture is set there is no sprite to add, so pages made earlier get their dots from
    // `setIndicate`.
    if (!dot) return;
    addChild(dot, kDotZ, kDotTag);
    Sprite* mark = Sprite::create();
    mark->setFrame(loadOrComplain(selectedDotPath_));
    mark->setPosition(dot->getContentSize().centre());
    dot->addChild(mark, 0, kMarkTag);
    dots_.emplace_back(dot);
}

void PageViewer::updateIndicate() {
    const Size size = dotPicture_.rect.size;
    const float pitch = size.width + kDotGap;
    // Centres the row: in a width of 400, three dots 20 wide have a pitch of 40 and stand at 160,
    // 200 and 240.
    float x = (getContentSize().width - pitch * (std::ssize(dots_) - 1)) / 2;
    for (const auto& dot : dots_) {
        dot->setPosition({x, size.height / 2});
        x += pitch;
    }
    setSelected(currentIndex_);
}

void PageViewer::setSelected(int index) {
    for (int i = 0; i < std::ssize(dots_); ++i) {
        // The dot itself stays visible under its mark. An index without a dot hides every mark.
        dots_[i]->getChildByTag(kMarkTag)->setVisible(i == index);
    }
}
