/*
 * Draws a node as one flat rectangle of its content size, with the fill kept as the node's own
 * colour and opacity.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Rgba fill) {
    return pooled(new ColorLayer(fill));
}

ColorLayer* ColorLayer::create(Rgba fill, Size size) {
    ColorLayer* layer = create(fill);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Rgba fill) {
    // The opacity is only the fill's alpha, so a half-clear layer must not fade its children.
    setCascadeOpacity(false);
    setFill(fill);
}

void ColorLayer::setFill(Rgba fill) {
    setColor(fill.rgb());
    setOpacity(fill.a);
}

void ColorLayer::draw(const DrawContext& context) {
    context.renderer.drawQuad({}, makeQuad(context.transform, {{}, getContentSize()}, {},
                                           premultiplied(getColor(), context.opacity)));
}

}  // namespace engine
