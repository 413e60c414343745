#include "Classes/component/depends/IAPAdapterM.h"

#include "engine/scene/Sprite.h"

using namespace engine;

IAPAdapterM* IAPAdapterM::createM(GridView* grid, const std::string& picture,
                                  const std::string& highlightPicture) {
    return pooled(new IAPAdapterM(grid, picture, highlightPicture));
}

void IAPAdapterM::itemDown(Node* item) {
    IAPAdapter::itemDown(item);
    if (itemTouchCallback) itemTouchCallback(item, TouchEventType::Pressed);
}

void IAPAdapterM::itemUp(Node* item) {
    IAPAdapter::itemUp(item);
    if (itemTouchCallback) itemTouchCallback(item, TouchEventType::Released);
}

void IAPAdapterM::itemCancel(Node* item) {
    IAPAdapter::itemCancel(item);
    if (itemTouchCallback) itemTouchCallback(item, TouchEventType::Cancelled);
}

void IAPAdapterM::itemView(Node* item, int /*index*/) {
    if (!item || getHighlightPicture().empty() || item->getChildByTag(kHighlightTag)) return;
    Sprite* highlight = Sprite::create(getHighlightPicture());
    if (!highlight) return;
    highlight->setPosition(item->getContentSize().centre());
    highlight->setVisible(false);
    item->addChild(highlight, 0, kHighlightTag);
}

int IAPAdapterM::getIndexByNode(const Node* node) const {
    return getGrid() ? getGrid()->getItemIndex(node) : -1;
}
