#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

/// A widget that fills its box with a picture. It takes the size of its picture until it is given
/// a size of its own.
class PictureWidget : public Widget {
public:
    /// A picture that can't be loaded leaves the widget as it is.
    void loadTexture(const std::string& file);
    void setContentSize(Size size) override;

protected:
    void draw(const DrawContext& context) override;
    /// Stretches a picture, if there is one, over the widget's box.
    void drawPicture(Sprite* picture, const DrawContext& context) const;
    Sprite* getPicture() const { return picture_; }

private:
    Ref<Sprite> picture_;
    bool hasOwnSize_ = false;
};

}  // namespace engine
