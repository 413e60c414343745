/*
 * Makes frames that span a whole texture; a null texture gives one that tests false.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame SpriteFrame::of(Texture* texture) {
    return {texture, {{}, texture ? texture->getSize() : Size{}}};
}

SpriteFrame SpriteFrame::load(const std::string& name) {
    return of(textures().load(name));
}

}  // namespace engine
