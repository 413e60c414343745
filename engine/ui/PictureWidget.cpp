/*
 * Shows a sprite stretched over the widget's box. The sprite is posed and coloured anew at each
 * draw, so changes to the box need no other upkeep.
 */
#include "engine/ui/PictureWidget.h"

#include "engine/scene/Sprite.h"

namespace engine {

void PictureWidget::loadTexture(const std::string& file) {
    Sprite* picture = Sprite::create(file);
    if (!picture) return;
    picture_ = picture;
    // This bypasses the override below, which would take the picture's size for the widget's own
    // and keep later pictures from changing it.
    if (!hasOwnSize_) Widget::setContentSize(picture->getContentSize());
}

void PictureWidget::setContentSize(Size size) {
    hasOwnSize_ = true;
    Widget::setContentSize(size);
}

void PictureWidget::draw(const DrawContext& context) {
    drawPicture(picture_, context);
}

void PictureWidget::drawPicture(Sprite* picture, const DrawContext& context) const {
    if (!picture) return;
    const Size box = getContentSize();
    const Size own = picture->getContentSize();
    picture->setPosition(box.centre());
    // Proportions aren't kept: a 100 by 50 picture in a 200 by 50 box is scaled by (2, 1).
    picture->setScale(box.width / own.width, box.height / own.height);
    picture->setColor(getColor());
    picture->render(context);
}

}  // namespace engine
