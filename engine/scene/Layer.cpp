/*
 * Sizes a layer once, at construction; later changes of the visible size leave it alone.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return pooled(new Layer);
}

Layer::Layer() {
    setContentSize(director().getVisibleSize());
    setAnchor(kAnchorCentre);
    setIgnoreAnchorForPosition(true);
}

}  // namespace engine
