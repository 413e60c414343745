/*
 * Turns its state over when a press is released on the widget, and picks its picture by that
 * state.
 */
#include "engine/ui/CheckBox.h"

#include "engine/scene/Sprite.h"

namespace engine {

void CheckBox::loadSelectedTexture(const std::string& file) {
    selectedPicture_ = Sprite::create(file);
}

void CheckBox::onReleased(bool onWidget) {
    PressableWidget::onReleased(onWidget);
    if (!onWidget) return;
    selected_ = !selected_;
    // Runs a copy, so the callback may replace `changeCallback_` meanwhile.
    if (const ChangeCallback callback = changeCallback_) callback(this, selected_);
}

void CheckBox::draw(const DrawContext& context) {
    drawPicture(selected_ && selectedPicture_ ? selectedPicture_.get() : getPicture(), context);
}

}  // namespace engine
