/*
 * Leaves the counting and fading to `Rubbing` and supplies the sparkle, which a subclass may
 * override.
 */
#include "framework/tools/logics/Logic_8.h"

using namespace engine;

void Logic_8::touchMove(Vec2 previous, Vec2 /*current*/) {
    rubbing_.rub(*this, previous, [&] { sparkle(previous); });
}

void Logic_8::sparkle(Vec2 point) {
    addSparkle(*this, point);
}
