#pragma once

#include "engine/ui/PictureWidget.h"

namespace engine {

/// A picture that can be made to take touches.
class ImageView : public PictureWidget {
public:
    static ImageView* create() { return pooled(new ImageView); }
};

}  // namespace engine
