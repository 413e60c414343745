#pragma once

#include "framework/painting/ScribbleNode.h"

/// A canvas that paints wherever a finger moves over it, until it is disabled.
class ScribbleTouchNode : public ScribbleNode {
public:
    bool init(engine::Size size) override;

    /// From now on, painting comes only from calls of `paint`.
    void disable() { removeAllTouchListeners(); }
};
