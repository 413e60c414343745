#pragma once

#include "engine/ui/PressableWidget.h"

namespace engine {

/// A push button; its touch callback hears `Ended` when it has been clicked.
class Button : public PressableWidget {
public:
    static Button* create() { return pooled(new Button); }

    /// The picture that is shown while the finger is on the button.
    void loadPressedTexture(const std::string& file);

protected:
    void draw(const DrawContext& context) override;

private:
    Ref<Sprite> pressedPicture_;
};

}  // namespace engine
