/*
 * Compiles and links shader pairs, and keeps each program's uniforms in step with what is drawn.
 * `setUniform` draws the pending batch, then sends the value and notes it in `uniforms_`; `apply`
 * only sends values. Both rely on OpenGL writing uniforms to the program in use.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <array>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// Points become clip coordinates from -1 to 1: in a target 200 wide, x = 50 gives 50 / 200 * 2 - 1
// = -0.5.
const char* const kStandardVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_targetSize;
varying vec2 v_position;
varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
    gl_Position = vec4(a_position / u_targetSize * 2.0 - 1.0, 0.0, 1.0);
    v_position = a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
})";

namespace {

using Message = std::array<char, 1024>;

// A shader that doesn't compile is attached all the same: linking then fails, which is how `link`
// comes to return null.
void attach(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        Message message{};
        glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
        logLine("Cannot compile a shader: %s", message.data());
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);  // It lives on with the program.
}

// Counts from 1 and doesn't repeat, whereas OpenGL may give a deleted program's id to a new one.
std::uint64_t nextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

ShaderProgram::ShaderProgram() : id_(glCreateProgram()), serial_(nextSerial()) {}

ShaderProgram::~ShaderProgram() {
    if (renderer().isReady()) glDeleteProgram(id_);
}

Ref<ShaderProgram> ShaderProgram::link(const std::string& vertexSource,
                                       const std::string& fragmentSource) {
    const Ref<ShaderProgram> program = new ShaderProgram;
    const GLuint id = program->id_;
    attach(id, GL_VERTEX_SHADER, vertexSource);
    attach(id, GL_FRAGMENT_SHADER, fragmentSource);
    // Locations bound by name take effect only at the next link, so these calls must come before
    // it.
    glBindAttribLocation(id, kPosition, "a_position");
    glBindAttribLocation(id, kTexCoord, "a_texCoord");
    glBindAttribLocation(id, kColor, "a_color");
    glLinkProgram(id);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
        Message message{};
        glGetProgramInfoLog(id, message.size(), nullptr, message.data());
        logLine("Cannot link a shader program: %s", message.data());
        return nullptr;
    }
    glUseProgram(id);
    // Samplers start at unit 0, so only the second texture's needs setting.
    glUniform1i(glGetUniformLocation(id, "u_secondTexture"), 1);
    program->targetSizeUniform_ = glGetUniformLocation(id, "u_targetSize");
    return program;
}

void ShaderProgram::setUniform(const char* name, float value) {
    setUniform(name, 1, {value, 0});
}

void ShaderProgram::setUniform(const char* name, Vec2 value) {
    setUniform(name, 2, {value.x, value.y});
}

void ShaderProgram::setUniform(const char* name, int count, std::array<float, 2> value) {
    // Comes before `glUseProgram`, since drawing the batch may put another program in use.
    renderer().flush();
    glUseProgram(id_);
    const Uniform uniform{glGetUniformLocation(id_, name), count, value};
    // The location is -1 where the linked program has no such active uniform; nothing is noted
    // then.
    if (uniform.location < 0) return;
    const auto known = std::ranges::find(uniforms_, uniform.location, &Uniform::location);
    if (known == uniforms_.end()) {
        uniforms_.push_back(uniform);
    } else {
        *known = uniform;
    }
    apply({&uniform, 1});
}

void ShaderProgram::apply(std::span<const Uniform> uniforms) const {
    for (const Uniform& uniform : uniforms) {
        if (uniform.count == 1) {
            glUniform1f(uniform.location, uniform.value[0]);
        } else {
            glUniform2f(uniform.location, uniform.value[0], uniform.value[1]);
        }
    }
}

void ShaderProgram::use(Size targetSize) {
    glUseProgram(id_);
    // The size stays in the program while others are used, so drawing twice to 1080x1920 sends it
    // once.
    if (std::exchange(targetSize_, targetSize) == targetSize) return;
    glUniform2f(targetSizeUniform_, targetSize.width, targetSize.height);
}

}  // namespace engine
