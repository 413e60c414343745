#include "engine/render/TextureCache.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"

namespace engine {

Texture* TextureCache::load(const std::string& name) {
    const std::string path = files().resolve(name);
    if (const auto cached = byPath_.find(path); cached != byPath_.end()) return cached->second;
    const Ref<Texture> texture = Texture::load(name);
    if (texture) byPath_[path] = texture;
    return texture;
}

void TextureCache::loadLater(const std::string& name, std::function<void(Texture*)> onLoaded) {
    const float wait = static_cast<float>(++waiting_) * kStepSeconds;
    scheduler().scheduleOnce(this, std::to_string(requests_++), wait, [=, this](float) {
        --waiting_;
        Texture* texture = load(name);
        if (onLoaded) onLoaded(texture);
    });
}

void TextureCache::dropUnused() {
    std::erase_if(byPath_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

TextureCache& textures() {
    static auto& instance = *new TextureCache;
    return instance;
}

}  // namespace engine
