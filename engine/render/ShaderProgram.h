#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Geometry.h"

namespace engine {

/// Passes on `v_texCoord` and the premultiplied `v_color`, and `v_position` in the target's points.
extern const char* const kStandardVertexShader;

/// A vertex and a fragment shader in GLSL ES 1.00, linked. The renderer supplies the attributes
/// `a_position`, `a_texCoord` and `a_color` and the samplers `u_texture` and `u_secondTexture`.
/// Make programs through `shaders().build`.
class ShaderProgram : public Object {
public:
    enum Attribute : unsigned { kPosition, kTexCoord, kColor };

    /// Null, with the compiler's words in the log, when the source is wrong.
    static Ref<ShaderProgram> link(const std::string& vertexSource,
                                   const std::string& fragmentSource);
    ~ShaderProgram() override;

    /// What has been drawn with the program so far keeps the old value.
    void setUniform(const char* name, float value);
    void setUniform(const char* name, Vec2 value);

    /// A value as it was set.
    struct Uniform {
        int location = -1;
        int count = 0;
        std::array<float, 2> value{};

        bool operator==(const Uniform&) const = default;
    };

private:
    friend class Batcher;
    friend struct CommandList;

    ShaderProgram();
    void setUniform(const char* name, int count, std::array<float, 2> value);
    void use(Size targetSize);
    /// Sets the values in the program without keeping them as its own.
    void apply(std::span<const Uniform> uniforms) const;

    unsigned id_;
    std::uint64_t serial_;
    /// Those set so far, each once.
    std::vector<Uniform> uniforms_;
    int targetSizeUniform_ = -1;
    Size targetSize_;
};

}  // namespace engine
