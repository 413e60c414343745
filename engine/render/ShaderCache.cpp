/*
 * Two maps hold the programs: one links each pair of sources once, the other finds what was put
 * under a key.
 */
#include "engine/render/ShaderCache.h"

namespace engine {

ShaderProgram* ShaderCache::build(const std::string& vertexSource,
                                  const std::string& fragmentSource) {
    const auto [entry, isNew] = bySource_.try_emplace({vertexSource, fragmentSource});
    // A failed link stays listed as null, so wrong sources aren't compiled again until `clear`.
    if (isNew) entry->second = ShaderProgram::link(vertexSource, fragmentSource);
    return entry->second;
}

ShaderProgram* ShaderCache::find(const std::string& key) const {
    const auto entry = byKey_.find(key);
    return entry == byKey_.end() ? nullptr : entry->second.get();
}

void ShaderCache::clear() {
    bySource_.clear();
    byKey_.clear();
}

ShaderCache& shaders() {
    static auto& instance = *new ShaderCache;
    return instance;
}

}  // namespace engine
