#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour. Its opacity does not fade its children.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Rgba fill);
    static ColorLayer* create(Rgba fill, Size size);
    explicit ColorLayer(Rgba fill = {});

    /// Sets the colour and the opacity.
    void setFill(Rgba fill);

protected:
    void draw(const DrawContext& context) override;
};

}  // namespace engine
