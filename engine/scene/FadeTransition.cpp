#include "engine/scene/FadeTransition.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {

FadeTransition* FadeTransition::create(float seconds, Scene* incoming, Rgb color) {
    return incoming ? pooled(new FadeTransition(seconds, incoming, color)) : nullptr;
}

FadeTransition::FadeTransition(float seconds, Scene* incoming, Rgb color)
    : duration_(std::max(seconds, kStepSeconds)), veilColor_(color), incoming_(incoming) {
    scheduleUpdate();
}

bool FadeTransition::isOver() const {
    return hasElapsed(elapsed_, duration_);
}

float FadeTransition::getVeil() const {
    const float halves = std::min(2 * elapsed_ / duration_, 2.0f);
    return showsIncoming() ? 2 - halves : std::lerp(startVeil_, 1.0f, halves);
}

void FadeTransition::draw(const DrawContext& context) {
    // The incoming scene is drawn ahead over most of the first half, a band at a time, so that the
    // middle of the fade need not draw all of it in one frame.
    if (!showsIncoming()) {
        constexpr float kDrawnAheadBy = 0.75f;
        context.renderer.drawAhead(2 * elapsed_ / duration_ / kDrawnAheadBy,
                                   [&] { incoming_->render(context); });
    }
    if (Scene* shown = showsIncoming() ? incoming_ : outgoing_) shown->render(context);
    context.renderer.drawVeil({}, makeQuad(context.transform, {{}, getContentSize()}, {},
                                           premultiplied(veilColor_, getVeil())));
}

}  // namespace engine
