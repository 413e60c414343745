/*
 * Keeps one chosen index for each type and shows it by the highlight child of the cells. `setData`
 * switches the type but sets no highlight; `defaultChoose` or `setChoose` does that afterwards.
 */
#include "framework/tools/IAPAdapter.h"

using namespace engine;

namespace {

constexpr std::uint8_t kPressedOpacity = 150;

}  // namespace

IAPAdapter::IAPAdapter(GridView* grid, std::string picture, std::string highlightPicture)
    : Adapter(grid), picture_(std::move(picture)), highlightPicture_(std::move(highlightPicture)) {}

void IAPAdapter::setData(GridView::Items cells, const std::string& type, int inEffect) {
    type_ = type;
    // A type seen before keeps its choice.
    choices_.try_emplace(type, inEffect);
    if (getGrid()) getGrid()->setItems(std::move(cells));
}

void IAPAdapter::setChoose(int index) {
    if (type_.empty()) return;
    choices_[type_] = index;
    for (int item = 1; getGrid() && item <= getGrid()->getItemCount(); ++item) {
        Node* highlight = getGrid()->getItemNode(item)->getChildByTag(kHighlightTag);
        // An index of 0 matches no cell and hides every highlight.
        if (highlight) highlight->setVisible(item == index);
    }
}

void IAPAdapter::defaultChoose() {
    setChoose(choices_[type_]);
}

void IAPAdapter::itemDown(Node* item) {
    if (item) item->setOpacity(kPressedOpacity);
}

void IAPAdapter::itemUp(Node* item) {
    if (item) item->setOpacity(kOpaque);
}

void IAPAdapter::itemCancel(Node* item) {
    // The qualified call skips an `itemUp` overridden further down.
    IAPAdapter::itemUp(item);
}
