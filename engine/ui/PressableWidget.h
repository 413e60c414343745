#pragma once

#include "engine/ui/PictureWidget.h"

namespace engine {

/// A widget that dips under the finger, children and all, and springs back. The dip is only drawn:
/// it changes neither the node's scale, which a timeline may be driving, nor where it can be hit.
class PressableWidget : public PictureWidget {
public:
    /// Whether the widget's finger is over it.
    bool isHighlighted() const { return highlighted_; }

protected:
    PressableWidget() { setTouchEnabled(true); }

    void onPressed(const Touch& /*touch*/) override { setHighlighted(true); }
    void onDragged(const Touch& touch) override { setHighlighted(hitTest(touch.location)); }
    void onReleased(bool /*onWidget*/) override { setHighlighted(false); }
    void onExit() override;
    void drawTree(const DrawContext& own, const DrawContext& forChildren) override;

private:
    void setHighlighted(bool highlighted);

    float dip_ = 1;
    bool highlighted_ = false;
};

}  // namespace engine
