#pragma once

#include <vector>

#include "engine/scene/RenderTexture.h"

// Pictures of nodes. Each is null when its size comes to less than a pixel.

/// The scale at which the visible screen covers that size.
float scaleToCover(engine::Size size);

/// Draws each node centred and at that scale, and leaves them as they were.
engine::RenderTexture* captureCentred(const std::vector<engine::Node*>& nodes, engine::Size size,
                                      float scale);

/// Draws the sprite at that scale into a picture that just holds it. The sprite is left with the
/// scale, and with its anchor and position at (0, 0).
engine::RenderTexture* captureScaled(engine::Sprite& sprite, float scale);

/// Draws the nodes as they stand, keeping a piece of that size from the middle of the screen.
engine::RenderTexture* captureMiddleOfScreen(const std::vector<engine::Node*>& nodes,
                                             engine::Size size);
