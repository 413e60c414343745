#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/FrameRecorder.h"

namespace engine {

/// The drawing state on the graphics card, and the triangles that wait to be sent with it:
/// triangles that follow each other with the same material go as one batch. Drawing goes into a
/// stack of passes, one for each target being drawn into; the top one's state is the card's.
class Batcher {
public:
    struct Pass {
        RenderTarget target;
        PassState state;
        /// What is put off until all else has been drawn into the target, lower orders first.
        std::multimap<float, std::function<void()>> later;
    };

    /// Once an OpenGL ES 2 context is current.
    void start();
    void shutDown();

    /// Whether the card can store a target top row first, with the rules of rasterising turned.
    static bool drawsUpsideDown();
    /// Whether the card can copy pixels between framebuffers.
    static bool copiesFramebuffers();
    /// Copies what the window's viewport shows into the target, which must be drawn into.
    void copyWindow(const RenderTarget& window, const RenderTarget& target);

    /// Starts drawing into the target, with all of it shown; `apply` sends the state to the card.
    /// It first waits for the card to be done with the passes before, unless told not to, which
    /// only a pass that draws next to nothing should be.
    void push(const RenderTarget& target, bool waitsForLast = true);
    /// Sends what waits, and goes back to the target drawn into before.
    void pop();
    bool isDrawing() const { return !passes_.empty(); }
    std::size_t depth() const { return passes_.size(); }
    Pass& pass() { return passes_.back(); }
    const Pass& pass() const { return passes_.back(); }
    /// Sends what waits and then the state of the pass.
    void setState(const PassState& state);
    /// Makes the card's state the pass's.
    void apply();

    /// Batches the triangles that the indices pick from the vertices, and counts their pixels.
    void add(const Material& material, std::span<const Vertex> vertices,
             std::span<const std::uint16_t> indices);
    /// Draws the commands from `from` to `to`, all of them by default, but those that `left`
    /// marks, inside each of the rectangles, which are moved by the offset on the target, as the
    /// commands are.
    void replay(CommandList& list, std::span<const Rect> rects, Vec2 offset, std::size_t from = 0,
                std::size_t to = std::numeric_limits<std::size_t>::max(),
                const std::vector<bool>& left = {});
    /// The two halves of `replay`: where each command is to be drawn, less what later ones hide,
    /// which answers what all of them hide, in the rectangles' pixels; and then drawing them
    /// there.
    Occlusion place(CommandList& list, std::span<const Rect> rects, Vec2 offset,
                    std::size_t from = 0, std::size_t to = std::numeric_limits<std::size_t>::max(),
                    const std::vector<bool>& left = {});
    void drawPlaced(const CommandList& list, std::span<const Rect> rects, Vec2 offset);
    void clearColour(Rgba color);
    void clearStencil();
    /// Sends the batch.
    void flush();

    /// The program that draws the material in the state.
    ShaderProgram* programFor(const PassState& state, const Material& material) const;
    ShaderProgram& getAlphaTested() { return *alphaTested_; }
    PixelCount takePixelCount() { return std::exchange(pixels_, {}); }
    /// Counts the rectangles, which don't overlap, as changed on the screen.
    void countChanged(std::span<const Rect> rects);

private:
    void applyMaterial();
    /// Of triangles, three vertices each.
    void countPixels(const Material& material, std::span<const Vertex> triangles);

    std::vector<Pass> passes_;
    Material material_;
    std::vector<Vertex> vertices_;
    /// While a recorded command is drawn, the values of its program's uniforms.
    const std::vector<ShaderProgram::Uniform>* uniforms_ = nullptr;
    Ref<ShaderProgram> textured_;
    Ref<ShaderProgram> flat_;
    Ref<ShaderProgram> alphaTested_;
    Ref<Texture> white_;
    PixelCount pixels_;
};

}  // namespace engine
