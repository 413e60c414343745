/*
 * Paints along a finger's path: a touch that begins while the node is shown paints a stroke from
 * its previous location to the present one at each move.
 */
#include "framework/painting/ScribbleTouchNode.h"

using namespace engine;

bool ScribbleTouchNode::init(Size size) {
    addTouchListener({
        .onBegan = [this](const Touch&) { return isShown(); },
        .onMoved = [this](const Touch& touch) { paint(touch.previous, touch.location); },
    });
    return ScribbleNode::init(size);
}
