#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Damage.h"
#include "engine/render/Primitives.h"
#include "engine/render/Visibility.h"

namespace engine {

/// All that decides how a command is drawn, but for its material and vertices.
struct PassState {
    /// In pixels.
    Rect scissor;
    /// One bit for each shape being clipped to, and the value it has where drawing shows.
    unsigned stencilBits = 0;
    unsigned stencilValue = 0;
    /// While a stencil's shape is drawn, its bit; then only the stencil changes.
    unsigned shapeBit = 0;
    /// The stencil bits that clearing and drawing a shape may change.
    unsigned stencilMask = ~0u;

    bool operator==(const PassState&) const = default;
};

/// Something drawn on the screen, recorded.
struct Command {
    enum class Kind : std::uint8_t { Draw, Clear, ClearStencil };

    Kind kind = Kind::Draw;
    PassState state;
    /// Held until the command is drawn; the rest stays for comparing with the next frame.
    Material material;
    std::uint64_t texture = 0;
    std::uint64_t textureVersion = 0;
    std::uint64_t secondTexture = 0;
    std::uint64_t secondTextureVersion = 0;
    std::uint64_t program = 0;
    std::vector<ShaderProgram::Uniform> uniforms;
    Blend blend;
    Rgba clearColor;
    /// Triangles, three vertices each, in the list's vertices.
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    /// In pixels, round all that it can change.
    Rect box;
    std::uint64_t hash = 0;
    /// The rectangles of the frame, in pixels, that it is drawn in.
    std::vector<Rect> drawnIn;

    /// The pixels whose colour it may set: a stencil's clear sets none.
    Rect damageBox() const { return kind == Kind::ClearStencil ? Rect{} : box; }
    /// Whether it clips or is clipped: drawn, it needs a stencil.
    bool clips() const { return kind == Kind::ClearStencil || state.stencilBits || state.shapeBit; }
};

/// A frame's commands, in the order they are drawn.
struct CommandList {
    std::vector<Command> commands;
    std::vector<Vertex> vertices;

    std::span<const Vertex> verticesOf(const Command& command) const {
        return std::span(vertices).subspan(command.firstVertex, command.vertexCount);
    }
    /// Appends the command as the state and the program draw it on the target, with its triangles
    /// picked from the vertices by the indices, and its hash. A draw that sets no pixel inside
    /// the scissor is left out.
    void add(Command command, const PassState& state, const RenderTarget& target,
             const ShaderProgram& program, std::span<const Vertex> vertices = {},
             std::span<const std::uint16_t> indices = {});
    /// Whether any of the first `count` commands clips.
    bool anyClips(std::size_t count) const;
    bool anyClips() const { return anyClips(commands.size()); }
    /// Lets the materials go: what stays is for comparing with the next frame.
    void dropMaterials();
    /// The last command, in a list of its own.
    CommandList takeLast();
    /// Puts back what `takeLast` took.
    void putBackLast(CommandList last);
    void clear();
};

/// Whether the two commands draw the same, each with the vertices of its list.
bool isSame(const CommandList& first, const Command& one, const CommandList& second,
            const Command& other);

/// Which of the first `beforeCount` commands of `before` and `nowCount` of `now` an edit script of
/// the fewest steps, and at most `mostEdits`, takes away and puts in (`diffSequences`).
SequenceDiff diffCommands(const CommandList& before, std::size_t beforeCount,
                          const CommandList& now, std::size_t nowCount, std::size_t mostEdits);

/// The rectangles that the first `nowCount` commands of `now` change, on a picture of the first
/// `beforeCount` of `before`: a few that don't overlap and lie in `whole`.
std::vector<Rect> findDamage(const Rect& whole, const CommandList& before, std::size_t beforeCount,
                             const CommandList& now, std::size_t nowCount);

/// How many of their first commands the two lists have in common.
std::size_t commonStart(const CommandList& first, const CommandList& second);

/// Gives each command from `from` to `to` the rectangles that it is drawn in, those of `rects`
/// that it reaches, less what later ones set regardless of what lies under them, and the rest
/// none, as those that `left` marks. `toPixels` takes the vertices to the pixels of the
/// rectangles. Answers what all of them set regardless of what lies under them, there.
Occlusion placeCommands(CommandList& list, std::span<const Rect> rects, const Transform& toPixels,
                        std::size_t from, std::size_t to, const std::vector<bool>& left = {});

/// What the screen's frame records while it is drawn. It records from the start of the frame
/// until something is drawn into a texture: what the frame has drawn so far may show that texture,
/// as it is now, so the frame is drawn at once from there on and only partly recorded.
class FrameRecorder {
public:
    enum class Phase : std::uint8_t {
        /// No frame on the screen is being drawn.
        Idle,
        Recording,
        /// Part of the frame was recorded and drawn; the rest is drawn as it comes.
        Stopped,
    };

    void begin();
    /// Answers whether all of the frame was recorded.
    bool end();
    void stop();
    Phase getPhase() const { return phase_; }
    bool isRecording() const { return phase_ == Phase::Recording; }

    /// Where commands go now: the frame's list, or while it draws ahead, what it draws ahead.
    CommandList& list() { return drawsAhead_ ? aheadRecorded_ : recorded_; }
    CommandList& getRecorded() { return recorded_; }
    CommandList& getAheadRecorded() { return aheadRecorded_; }

    /// What is drawn ahead starts as what the frame has drawn so far.
    void beginAhead(float share);
    void endAhead() { drawsAhead_ = false; }
    bool drawsAhead() const { return drawsAhead_; }
    bool drewAhead() const { return drewAhead_; }
    /// How much of the picture drawn ahead this frame asks for, from 0 to 1.
    float getAheadShare() const { return aheadShare_; }

    /// The command just recorded is the frame's veil.
    void markVeil() { veil_ = recorded_.commands.size() - 1; }
    /// Whether the frame ends with its veil, over something.
    bool endsWithVeil() const {
        return veil_ && recorded_.commands.size() >= 2 && *veil_ == recorded_.commands.size() - 1;
    }

    void clear();

private:
    Phase phase_ = Phase::Idle;
    CommandList recorded_;
    /// Whether `drawAhead` is drawing, and whether it has in this frame.
    bool drawsAhead_ = false;
    bool drewAhead_ = false;
    float aheadShare_ = 0;
    /// What has been drawn ahead in this frame.
    CommandList aheadRecorded_;
    std::optional<std::size_t> veil_;
};

}  // namespace engine
