#pragma once

#include <string>

#include "engine/scene/Sprite.h"

/// The decoration or accessory that the model wears on her head.
class DecorationOverlay : public engine::Sprite {
public:
    /// Stands on the head of a model at the screen's centre. Null when the picture can't be loaded.
    static DecorationOverlay* create(const std::string& picture);
};
