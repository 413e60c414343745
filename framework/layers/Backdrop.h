#pragma once

#include <string>

#include "engine/scene/Sprite.h"

/// A picture in the middle of the screen that is enlarged, if need be, until it covers it: the
/// tallest screens are two points higher than the backgrounds.
class Backdrop : public engine::Sprite {
public:
    /// It shows nothing when the picture can't be loaded.
    static Backdrop* create(const std::string& file);

    void show(const std::string& file);
};
