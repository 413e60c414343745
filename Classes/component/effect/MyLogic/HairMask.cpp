#include "Classes/component/effect/MyLogic/HairMask.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <source_location>
#include <utility>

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
/// Fresh memory of the mask's size costs more than drawing the mask, so what a rebuild draws in and
/// reads into is kept for the next stroke's a while, by a timer of the model's: never past the
/// model or the engine.
constexpr const char* kWorkspaceTimer = "hair mask workspace";
constexpr float kWorkspaceKeptSeconds = 5;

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

/// The canvas and the last masks of a model's rebuilds. A mask that only the workspace still holds,
/// handed back by the game state and every picker, takes the next rebuild's pixels.
struct Workspace : Object {
    Ref<RenderTexture> canvas = RenderTexture::create(kMaskWidth, kMaskHeight);
    /// The newest first. The game state holds the newest, and a picker the one it was last given,
    /// until its next touch.
    std::array<Ref<Image>, 2> masks;

    /// A picture of the mask's size that nothing else holds.
    Ref<Image> takeFreeMask() {
        for (Ref<Image>& mask : masks) {
            if (mask && mask->getReferenceCount() == 1) return std::exchange(mask, nullptr);
        }
        return make<Image>(kMaskWidth, kMaskHeight);
    }
    void keep(Ref<Image> mask) {
        std::ranges::rotate(masks, masks.end() - 1);
        masks.front() = std::move(mask);
    }
};

/// The workspace of the last rebuild, cleared, while a timer keeps it.
Ref<Workspace> workspaceFor(const Armature& model) {
    static Weak<Workspace> kept;
    Ref<Workspace> workspace = kept.get();
    if (workspace) {
        workspace->canvas->clear({});
    } else {
        workspace = make<Workspace>();
        kept = workspace.get();
    }
    scheduler().scheduleOnce(&model, kWorkspaceTimer, kWorkspaceKeptSeconds, [workspace](float) {});
    return workspace;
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

void prepareHairMask(const Armature& model) {
    ShaderProgram* program = buildSilhouetteProgram();
    const Sprite* display = model.getDisplay<Sprite>(kMaskSections.front().bone);
    Sprite* silhouette = display ? Sprite::create(display->getFrame()) : nullptr;
    RenderTexture* target = RenderTexture::create(1, 1);
    if (!program || !silhouette || !target) return;
    silhouette->setProgram(program);
    target->drawNode(*silhouette);
}

Ref<Image> buildHairMask(const Armature& model) {
    const Ref<Workspace> workspace = workspaceFor(model);
    RenderTexture& canvas = *workspace->canvas;
    ShaderProgram* program = buildSilhouetteProgram();
    if (!program) return nullptr;
    for (const MaskSection& section : kMaskSections | std::views::reverse) {
        const Sprite* display = model.getDisplay<Sprite>(section.bone);
        Sprite* silhouette = display ? Sprite::create(display->getFrame()) : nullptr;
        if (!silhouette) continue;
        silhouette->setProgram(program);
        silhouette->setColor(section.maskColor);
        silhouette->setPosition(section.origin + display->getPosition());
        canvas.drawNode(*silhouette);
    }
    // The mask is a few flat colours, which a run-length PNG writes and reads back the fastest.
    const std::string path = files().getWritablePath() + kScratchFile;
    const Ref<Image> drawn = workspace->takeFreeMask();
    canvas.readImage(*drawn);
    if (!files().write(path, encodeFlatPng(*drawn))) return nullptr;
    Ref<Image> mask = readBack(path, drawn);
    if (mask) workspace->keep(mask);
    return mask;
}
