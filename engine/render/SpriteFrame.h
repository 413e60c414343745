#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture, in texels from the picture's top left. False when it has no texture.
struct SpriteFrame {
    Ref<Texture> texture;
    Rect rect;

    /// The whole texture, which may be null.
    static SpriteFrame of(Texture* texture);
    /// The whole of a picture file, through the texture cache.
    static SpriteFrame load(const std::string& name);

    explicit operator bool() const { return texture != nullptr; }
};

}  // namespace engine
