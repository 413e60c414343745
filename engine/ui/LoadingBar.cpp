/*
 * Clips the full-size picture instead of squeezing it: 25 percent of a 200 point bar shows its
 * first 50 points.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/render/Renderer.h"

namespace engine {

void LoadingBar::draw(const DrawContext& context) {
    const Size size = getContentSize();
    const Rect filled{0, 0, size.width * percent_ / kFull, size.height};
    context.renderer.clipToRect(context.transform.apply(filled),
                                [&] { PictureWidget::draw(context); });
}

}  // namespace engine
