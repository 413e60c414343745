/*
 * Shows the pressed picture while the button is highlighted, or the usual one if none has been
 * loaded.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Sprite.h"

namespace engine {

void Button::loadPressedTexture(const std::string& file) {
    pressedPicture_ = Sprite::create(file);
}

void Button::draw(const DrawContext& context) {
    drawPicture(isHighlighted() && pressedPicture_ ? pressedPicture_.get() : getPicture(), context);
}

}  // namespace engine
