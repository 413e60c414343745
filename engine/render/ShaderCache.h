#pragma once

#include <map>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace engine {

/// Keeps shader programs, by their source and under keys of the game's choosing.
class ShaderCache {
public:
    /// The program of these sources, compiled only the first time: that takes longer than a frame.
    /// Null when the source is wrong.
    ShaderProgram* build(const std::string& vertexSource, const std::string& fragmentSource);
    /// Replaces whatever is kept under the key.
    void put(const std::string& key, ShaderProgram* program) { byKey_[key] = program; }
    ShaderProgram* find(const std::string& key) const;
    void clear();

private:
    std::map<std::pair<std::string, std::string>, Ref<ShaderProgram>> bySource_;
    std::map<std::string, Ref<ShaderProgram>> byKey_;
};

ShaderCache& shaders();

}  // namespace engine
