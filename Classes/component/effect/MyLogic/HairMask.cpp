#include "Classes/component/effect/MyLogic/HairMask.h"

#include <ranges>
#include <source_location>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace {

constexpr int kMaskWidth = 768;
constexpr int kMaskHeight = 1136;
constexpr const char* kScratchFile = "testtttt.png";
constexpr const char* kProgramKey = "ChangeToWhiteColor";

// The section's colour comes as the sprite's tint, so that one program serves all five.
constexpr const char* kSilhouetteShader = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = texel.a > 0.000001 ? vec4(v_color.rgb, 1.0) : texel;
})";

ShaderProgram* buildSilhouetteProgram() {
    ShaderProgram* program = shaders().build(kStandardVertexShader, kSilhouetteShader);
    if (const unsigned error = renderer().takeError()) {
        const auto here = std::source_location::current();
        logLine("OpenGL error 0x%04X in %s %s %d", error, here.file_name(), here.function_name(),
                static_cast<int>(here.line()));
    }
    shaders().put(kProgramKey, program);
    return program;
}

}  // namespace

Ref<Image> buildHairMask(const Armature& model) {
    RenderTexture* mask = RenderTexture::create(kMaskWidth, kMaskHeight);
    ShaderProgram* program = buildSilhouetteProgram();
    if (!program) return nullptr;
    for (const MaskSection& section : kMaskSections | std::views::reverse) {
        const Sprite* display = model.getDisplay<Sprite>(section.bone);
        Sprite* silhouette = display ? Sprite::create(display->getFrame()) : nullptr;
        if (!silhouette) continue;
        silhouette->setProgram(program);
        silhouette->setColor(section.maskColor);
        silhouette->setPosition(section.origin + display->getPosition());
        mask->drawNode(*silhouette);
    }
    if (!mask->saveToFile(kScratchFile)) return nullptr;
    return Image::load(files().getWritablePath() + kScratchFile);
}
