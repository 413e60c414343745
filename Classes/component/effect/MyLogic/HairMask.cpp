#include "Classes/component/effect/MyLogic/HairMask.h"

#include <ranges>
#include <source_location>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/files/FileSystem.h"
#include "engine/render/FlatPng.h"
#include "engine/render/PictureReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/RenderTexture.h"

using namespace engine;

namespace {

constexpr int kMaskWidth = 768;
constexpr int kMaskHeight = 1136;
constexpr const char* kScratchFile = "testtttt.png";
constexpr const char* kProgramKey = "ChangeToWhiteColor";
/// Fresh memory of the mask's size costs more than drawing the mask, so a rebuild's canvas is kept
/// for the next stroke's a while, by a timer of the model's: never past the model or the engine.
constexpr const char* kCanvasTimer = "hair mask canvas";
constexpr float kCanvasKeptSeconds = 5;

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

/// The canvas of the last rebuild, while a timer keeps it.
Weak<RenderTexture>& keptCanvas() {
    static Weak<RenderTexture> canvas;
    return canvas;
}

/// A clear canvas of the mask's size.
RenderTexture* canvasFor(const Armature& model) {
    Ref<RenderTexture> canvas = keptCanvas().get();
    if (canvas) {
        canvas->clear({});
    } else {
        canvas = RenderTexture::create(kMaskWidth, kMaskHeight);
        keptCanvas() = canvas.get();
    }
    scheduler().scheduleOnce(&model, kCanvasTimer, kCanvasKeptSeconds, [canvas](float) {});
    return canvas;
}

/// Reads the picture file, into `drawn` when it has the same size: that memory is already the
/// program's, and a fresh picture's memory of this size costs more than decoding it.
Ref<Image> readBack(const std::string& path, Ref<Image> drawn) {
    const auto reader = PictureReader::open(path);
    if (!reader) return nullptr;
    const bool fits =
        reader->getWidth() == drawn->getWidth() && reader->getHeight() == drawn->getHeight();
    const Ref<Image> image = fits ? drawn : make<Image>(reader->getWidth(), reader->getHeight());
    return reader->read(image->getPixels()) ? image : nullptr;
}

}  // namespace

Ref<Image> buildHairMask(const Armature& model) {
    RenderTexture* mask = canvasFor(model);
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
    // The mask is a few flat colours, which a run-length PNG writes and reads back the fastest.
    const std::string path = files().getWritablePath() + kScratchFile;
    const Ref<Image> drawn = mask->readImage();
    if (!files().write(path, encodeFlatPng(*drawn))) return nullptr;
    return readBack(path, drawn);
}
