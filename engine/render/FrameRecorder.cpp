/*
 * Keeps a frame's drawing as a list of commands with their own copies of the vertices, so that two
 * frames can be compared and only what differs drawn again. Adding a command works out its pixel
 * box and a hash; the hashes then serve as keys for the diff, and the boxes of the commands that
 * differ become the damage. Placing the commands in the damaged rectangles comes after that, and
 * goes backwards through the list to find what later drawing hides. The recorder holds the lists
 * between frames and tracks whether a recording ran undisturbed to its end.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/render/Damage.h"

namespace engine {
namespace {

/// Beyond this, the frames are taken to differ wholly between their common start and end.
constexpr std::size_t kMostEdits = 2000;

/// Mixes the bytes of values without padding into a hash.
struct Hash {
    std::uint64_t value = 0xcbf29ce484222325;

    template <class... Values>
    void add(const Values&... values) {
        (addBytes(&values, sizeof(values)), ...);
    }
    // Takes four bytes at a time and the rest singly: ten bytes make two words and two single
    // bytes. The copy into `word` allows for data at any alignment.
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t index = 0;
        for (; index + 4 <= size; index += 4) {
            std::uint32_t word;
            std::memcpy(&word, bytes + index, 4);
            value = (value ^ word) * 0x100000001b3;
        }
        for (; index < size; ++index) value = (value ^ bytes[index]) * 0x100000001b3;
    }
};

}  // namespace

// Textures and programs are noted by serial and version, and uniforms and vertices are copied, so
// the command can be compared after they have changed. A draw that touches no pixel is not
// recorded, whereas a clear is kept even with an empty scissor.
void CommandList::add(Command command, const PassState& state, const RenderTarget& target,
                      const ShaderProgram& program, std::span<const Vertex> vertices,
                      std::span<const std::uint16_t> indices) {
    command.state = state;
    // The whole pixels that GL's scissor box may touch.
    const Rect scissor = roundedToNearest(state.scissor);
    if (command.kind == Command::Kind::Draw) {
        const Material& material = command.material;
        command.program = program.serial_;
        command.uniforms = program.uniforms_;
        if (material.texture) {
            command.texture = material.texture->getSerial();
            command.textureVersion = material.texture->getVersion();
        }
        if (material.secondTexture) {
            command.secondTexture = material.secondTexture->getSerial();
            command.secondTextureVersion = material.secondTexture->getVersion();
        }
        command.blend = material.blend;
        // Vertices are stored in index order, without sharing: a quad of four vertices and six
        // indices takes six places. With ten stored already, it gets `firstVertex` 10 and
        // `vertexCount` 6.
        command.firstVertex = static_cast<std::uint32_t>(this->vertices.size());
        command.vertexCount = static_cast<std::uint32_t>(indices.size());
        for (const std::uint16_t index : indices) this->vertices.push_back(vertices[index]);
        // Rasterising lights the pixels whose centres the triangles cover; a pixel more on each
        // side leaves rounding no say.
        const Rect drawn = pointsToPixels(target).apply(boxAround(verticesOf(command)));
        command.box = roundedToNearest(drawn, 1).intersection(scissor);
        if (command.box.isEmpty()) {
            // Takes back the vertices just appended, so that the last command's vertices stay at
            // the end of the list, as `putBackLast` needs.
            this->vertices.resize(command.firstVertex);
            return;
        }
    } else {
        command.box = scissor;
    }
    Hash hash;
    hash.add(command.kind, command.state, command.texture, command.textureVersion,
             command.secondTexture, command.secondTextureVersion, command.program, command.blend,
             command.clearColor);
    for (const ShaderProgram::Uniform& uniform : command.uniforms) hash.add(uniform);
    for (const Vertex& vertex : verticesOf(command)) hash.add(vertex);
    command.hash = hash.value;
    commands.push_back(std::move(command));
}

// Comparing goes by the serials, versions and hash, so it still works afterwards. `placeCommands`
// reads the materials of draws and has to run before this.
void CommandList::dropMaterials() {
    for (Command& command : commands) command.material = {};
}

bool CommandList::anyClips(std::size_t count) const {
    const auto first = commands.begin();
    return std::any_of(first, first + static_cast<long>(std::min(count, commands.size())),
                       [](const Command& command) { return command.clips(); });
}

// The list must not be empty. The vertices are copied and also stay here, so the next change to
// this list has to be `putBackLast`, or its reckoning from the end goes wrong.
CommandList CommandList::takeLast() {
    CommandList last;
    last.commands.push_back(std::move(commands.back()));
    commands.pop_back();
    Command& moved = last.commands.front();
    // Has to be found before `firstVertex` becomes 0, while the command still refers to this
    // list's vertices.
    const std::span<const Vertex> lastVertices = verticesOf(moved);
    last.vertices.assign(lastVertices.begin(), lastVertices.end());
    moved.firstVertex = 0;
    return last;
}

void CommandList::putBackLast(CommandList last) {
    Command& moved = last.commands.front();
    // Its vertices never left the end of this list's.
    moved.firstVertex = static_cast<std::uint32_t>(vertices.size() - moved.vertexCount);
    commands.push_back(std::move(moved));
}

void CommandList::clear() {
    commands.clear();
    vertices.clear();
}

bool isSame(const CommandList& first, const Command& one, const CommandList& second,
            const Command& other) {
    const auto key = [](const Command& command) {
        return std::tie(command.hash, command.kind, command.state, command.texture,
                        command.textureVersion, command.secondTexture, command.secondTextureVersion,
                        command.program, command.uniforms, command.blend, command.clearColor,
                        command.vertexCount);
    };
    // The hash is compared first and settles most differences; the other fields guard against two
    // commands sharing a hash. Equal vertex counts also keep the `memcmp` below within both lists.
    if (key(one) != key(other)) return false;
    const std::span<const Vertex> mine = first.verticesOf(one);
    // A clear has no vertices, and no vertices to compare.
    return mine.empty() ||
           std::memcmp(mine.data(), second.verticesOf(other).data(), mine.size_bytes()) == 0;
}

SequenceDiff diffCommands(const CommandList& before, std::size_t beforeCount,
                          const CommandList& now, std::size_t nowCount, std::size_t mostEdits) {
    const auto hashes = [](const CommandList& list, std::size_t count) {
        std::vector<std::uint64_t> keys(count);
        for (std::size_t index = 0; index < count; ++index) keys[index] = list.commands[index].hash;
        return keys;
    };
    return diffSequences(
        hashes(before, beforeCount), hashes(now, nowCount),
        [&](std::size_t old, std::size_t next) {
            return isSame(before, before.commands[old], now, now.commands[next]);
        },
        mostEdits);
}

// A command that moved counts as removed and added, so both its old place, where something else
// must show now, and its new one are damaged.
std::vector<Rect> findDamage(const Rect& whole, const CommandList& before, std::size_t beforeCount,
                             const CommandList& now, std::size_t nowCount) {
    const SequenceDiff diff = diffCommands(before, beforeCount, now, nowCount, kMostEdits);
    std::vector<Rect> boxes;
    for (std::size_t index = 0; index < beforeCount; ++index) {
        if (diff.removed[index]) boxes.push_back(before.commands[index].damageBox());
    }
    for (std::size_t index = 0; index < nowCount; ++index) {
        if (diff.added[index]) boxes.push_back(now.commands[index].damageBox());
    }
    return gatherDamage(boxes, whole);
}

std::size_t commonStart(const CommandList& first, const CommandList& second) {
    std::size_t count = 0;
    while (count < first.commands.size() && count < second.commands.size() &&
           isSame(first, first.commands[count], second, second.commands[count])) {
        ++count;
    }
    return count;
}

Occlusion placeCommands(CommandList& list, std::span<const Rect> rects, const Transform& toPixels,
                        std::size_t from, std::size_t to, const std::vector<bool>& left) {
    for (std::size_t index = 0; index < list.commands.size(); ++index) {
        Command& command = list.commands[index];
        command.drawnIn.clear();
        // Commands left out end up with an empty `drawnIn`, which also keeps them from hiding
        // anything below. Indices past the end of `left` count as not left out, so it may be
        // empty.
        if (index < from || index >= to || (index < left.size() && left[index])) continue;
        for (const Rect& rect : rects) {
            if (!rect.intersection(command.box).isEmpty()) command.drawnIn.push_back(rect);
        }
    }
    Occlusion hidden;
    // A reverse iterator refers to the element before its base: with `from` 2 and `to` 5, the loop
    // visits commands 4, 3 and 2. This needs `from` <= `to` <= the number of commands.
    const auto first = list.commands.rend() - static_cast<long>(from);
    const auto last = list.commands.rend() - static_cast<long>(to);
    for (auto command = last; command != first; ++command) {
        if (command->drawnIn.empty()) continue;
        // `hidden` holds only what later commands set at this point. Adding this command's own
        // areas first would make it hide itself.
        hidden.cut(command->drawnIn);
        // Inside a clip the stencil decides which pixels are set, so only what is drawn outside
        // hides anything. A stencil's clear and shape may be left out too where something later
        // hides them: nothing of their clip shows there, and a later clip clears again.
        if (command->state.stencilBits || command->state.shapeBit) continue;
        // The whole pixels that the scissor box lets through, as GL rounds it: a clip's edge can
        // fall on a row's centres, and what is hidden is then copied or drawn over exactly that.
        const Rect scissor = roundedToNearest(command->state.scissor);
        std::vector<Rect> sets;
        if (command->kind == Command::Kind::Clear) {
            sets = {scissor};
        } else if (command->kind == Command::Kind::Draw) {
            sets = hiddenBy(command->material, list.verticesOf(*command), toPixels);
        }
        for (const Rect& area : sets) {
            const Rect drawn = area.intersection(scissor);
            // A command hides only where it is drawn: an area from 5 to 25 across, with rectangles
            // from 0 to 10 and 20 to 30, hides 5 to 10 and 20 to 25.
            for (const Rect& rect : command->drawnIn) hidden.add(drawn.intersection(rect));
        }
    }
    return hidden;
}

void FrameRecorder::begin() {
    recorded_.clear();
    aheadRecorded_.clear();
    drewAhead_ = false;
    veil_.reset();
    phase_ = Phase::Recording;
}

// True only for a recording that was begun and not stopped. The phase becomes idle either way, so
// a second call answers false.
bool FrameRecorder::end() {
    return std::exchange(phase_, Phase::Idle) == Phase::Recording;
}

void FrameRecorder::stop() {
    phase_ = Phase::Stopped;
}

void FrameRecorder::beginAhead(float share) {
    drewAhead_ = true;
    aheadShare_ = std::clamp(share, 0.0f, 1.0f);
    // A snapshot of the commands and vertices so far; what is recorded later in either list
    // doesn't reach the other.
    aheadRecorded_ = recorded_;
    drawsAhead_ = true;
}

// Leaves the phase alone, so a recording under way goes on from empty lists.
void FrameRecorder::clear() {
    recorded_.clear();
    aheadRecorded_.clear();
}

}  // namespace engine
