/*
 * Builds a button that passes completed touches to a click handler and makes itself the delegate
 * of KVRMoreGameManager whenever it enters.
 */
#include "framework/services/KVRMoreGameButton.h"

#include "framework/services/KVRMoreGameManager.h"

using namespace engine;

namespace {

constexpr float kCompactWidth = 80;

}  // namespace

KVRMoreGameButton* KVRMoreGameButton::create(bool compact) {
    auto* button = pooled(new KVRMoreGameButton);
    button->setName("more_games");
    button->loadTexture("ui/services/more_button.png");
    const Size size = button->getContentSize();
    if (compact && size.width > kCompactWidth) {
        // Both sides shrink by one factor, which keeps the shape: 160 by 100 becomes 80 by 50. A
        // narrower button isn't enlarged.
        button->setContentSize(size * (kCompactWidth / size.width));
    }
    return button;
}

void KVRMoreGameButton::setClickCall(std::function<void()> onClick) {
    setTouchCallback([onClick = std::move(onClick)](Widget*, TouchPhase phase) {
        // Other phases are ignored, and an empty handler makes the click do nothing.
        if (phase == TouchPhase::Ended && onClick) onClick();
    });
}

void KVRMoreGameButton::onEnter() {
    KVRMoreGameManager::getInstance()->setDelegate(this);
}
