/*
 * Shrinks the drawn widget while it is pressed. Touches set the highlight, a change of highlight
 * starts a tween of `dip_`, and `drawTree` works `dip_` into the transforms of the widget and its
 * children.
 */
#include "engine/ui/PressableWidget.h"

#include "engine/actions/Actions.h"

namespace engine {
namespace {

constexpr float kPressedScale = 0.88f;
constexpr float kDipSeconds = 0.05f;
constexpr float kSpringSeconds = 0.45f;
constexpr int kDipAction = 0xD19;

}  // namespace

void PressableWidget::setHighlighted(bool highlighted) {
    // Each drag reports the highlight again, and without this check would restart the tween.
    if (std::exchange(highlighted_, highlighted) == highlighted) return;
    const auto dipTo = [this](float seconds, float from, float to) {
        return tween(seconds, [=, this](Node&) {
            return [=, this](float share) { dip_ = std::lerp(from, to, share); };
        });
    };
    // Both tweens write `dip_`, so the running one ends before the next begins.
    stopAction(kDipAction);
    // The spring always starts from the bottom, so that the quickest tap is seen too.
    run(highlighted ? dipTo(kDipSeconds, dip_, kPressedScale)
                    : eased(ease::elasticOut, dipTo(kSpringSeconds, kPressedScale, 1)),
        kDipAction);
}

void PressableWidget::onExit() {
    PictureWidget::onExit();
    // The tween is stopped before the reset, so that it can't overwrite it.
    stopAction(kDipAction);
    dip_ = 1;
}

void PressableWidget::drawTree(const DrawContext& own, const DrawContext& forChildren) {
    const Vec2 centre = getContentSize().centre();
    // Applied from right to left: the centre moves to the origin, the scale acts there, and the
    // centre moves back.
    const Transform dipped =
        own.transform * Transform::posed(centre, 0, {dip_, dip_}) * Transform::moved(-centre);
    PictureWidget::drawTree({own.renderer, dipped, own.opacity},
                            {own.renderer, dipped, forChildren.opacity});
}

}  // namespace engine
