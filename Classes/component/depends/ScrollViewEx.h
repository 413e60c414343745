#pragma once

#include "engine/ui/ScrollView.h"

/// A scroll view with a heavier drag, and so a gentler fling, for small hands.
class ScrollViewEx : public engine::ScrollView {
public:
    static ScrollViewEx* create() { return engine::pooled(new ScrollViewEx); }

protected:
    void onDragged(const engine::Touch& touch) override;
};
