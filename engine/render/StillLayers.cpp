#include "engine/render/StillLayers.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/render/Framebuffer.h"
#include "engine/render/ScreenCache.h"

namespace engine {
namespace {

/// A picture is started only once its commands have stayed still for this many frames, so that
/// what changes now and then is not drawn into one that is soon dropped.
constexpr int kFramesStill = 2;
/// A picture goes on through a change among the commands it holds only once they have stayed the
/// same for this many frames.
constexpr int kFramesQuiet = 8;

/// Whether the frame starts by clearing all of `whole` to an opaque colour, so that its first
/// commands drawn anywhere set the same pixels whatever was there.
bool startsOpaque(const CommandList& recorded, const Rect& whole) {
    if (recorded.commands.empty()) return false;
    const Command& first = recorded.commands.front();
    return first.kind == Command::Kind::Clear && first.clearColor.a == kOpaque &&
           first.box == whole && !first.state.stencilBits;
}

/// A hash of the list's commands in their order.
std::uint64_t hashOf(const CommandList& list) {
    std::uint64_t hash = 0xcbf29ce484222325 ^ list.commands.size();
    for (const Command& command : list.commands) hash = (hash ^ command.hash) * 0x100000001b3;
    return hash;
}

/// For each of the new list's commands, the index of the old one that stands for it in an edit
/// script of the fewest steps, or the old list's size where none does.
std::vector<std::size_t> matchCommands(const CommandList& before, const CommandList& now) {
    const std::size_t beforeCount = before.commands.size();
    const std::size_t nowCount = now.commands.size();
    const SequenceDiff diff =
        diffCommands(before, beforeCount, now, nowCount, beforeCount + nowCount);
    std::vector<std::size_t> match(nowCount, beforeCount);
    std::size_t old = 0;
    for (std::size_t index = 0; index < nowCount; ++index) {
        if (diff.added[index]) continue;
        while (diff.removed[old]) ++old;
        match[index] = old++;
    }
    return match;
}

bool overlaps(const Rect& one, const Rect& other) {
    return !one.intersection(other).isEmpty();
}

}  // namespace

StillLayers::StillLayers() = default;
StillLayers::~StillLayers() = default;

std::size_t StillLayers::use(std::size_t stillCount, const CommandList& shown,
                             const CommandList& recorded) {
    changed_.clear();
    remade_ = false;
    // What the picture holds past its first commands is known by the last frame's list alone.
    if (holdsOver_ && hashOf(shown) != heldList_) {
        count_ = 0;
        stillFrames_ = 0;
        holdsOver_ = false;
    }
    // The picture holds what no longer lies under the frame, unless only a little of it changed.
    // Its memory is kept for the next, which follows in a few frames: making and letting go of
    // one every few frames left the allocator holding more.
    if (count_ > stillCount) {
        // What changes again and again soon is better left out of the picture, which a new one
        // does a few frames after this is dropped.
        if (stillCount == 0 || framesUnchanged_ < kFramesQuiet || !carryOver(shown, recorded)) {
            count_ = 0;
            stillFrames_ = 0;
        }
        framesUnchanged_ = 0;
    } else if (framesUnchanged_ < kFramesQuiet) {
        ++framesUnchanged_;
    }
    // The frames are looked at in runs of a few, so that one change under everything doesn't
    // keep the picture from holding more once that has stayed still again.
    if (stillFrames_ == kFramesStill) stillFrames_ = 0;
    still_ = stillFrames_ ? std::min(still_, stillCount) : stillCount;
    ++stillFrames_;
    checkInvariants(recorded);
    return count_;
}

bool StillLayers::carryOver(const CommandList& shown, const CommandList& recorded) {
    if (!startsOpaque(recorded, whole_) || shown.commands.size() < count_) return false;
    const std::size_t frameCount = recorded.commands.size();
    const SequenceDiff diff =
        diffCommands(shown, count_, recorded, frameCount, count_ + frameCount);
    // The commands of the frame up to the one that stands for the last of those the picture
    // holds that is still there.
    const auto kept =
        static_cast<std::size_t>(std::count(diff.removed.begin(), diff.removed.end(), false));
    std::size_t count = 0;
    for (std::size_t seen = 0; count < frameCount && seen < kept; ++count) {
        seen += !diff.added[count];
    }
    if (kept == 0 || recorded.commands[count - 1].clips() ||
        recorded.anyClips(count) != hasStencil_) {
        return false;
    }
    for (std::size_t index = 0; index < count_; ++index) {
        if (diff.removed[index]) changed_.push_back(shown.commands[index].damageBox());
    }
    for (std::size_t index = 0; index < count; ++index) {
        if (diff.added[index]) changed_.push_back(recorded.commands[index].damageBox());
    }
    std::erase_if(changed_, [](const Rect& box) { return box.isEmpty(); });
    forEachSquare(changed_, [&](std::size_t index) { drawn_[index] = false; });
    count_ = count;
    return true;
}

std::size_t StillLayers::wanted(const CommandList& recorded, const Rect& whole) const {
    if (stillFrames_ < kFramesStill || !startsOpaque(recorded, whole)) return 0;
    // Back to where no clip is open.
    std::size_t count = std::min(still_, recorded.commands.size());
    while (count > 0 && recorded.commands[count - 1].clips()) --count;
    // A clear alone is not worth a picture.
    return count > std::max<std::size_t>(count_, 1) ? count : 0;
}

void StillLayers::remake(std::size_t count, const CommandList& recorded, const RenderTarget& screen,
                         const Rect& whole) {
    const bool needsStencil = recorded.anyClips(count);
    if (!picture_ || needsStencil != hasStencil_) {
        // The old picture goes first, so that the two are never held at once.
        picture_.reset();
        picture_ = ScreenCache::makePicture(screen.viewport.size, needsStencil);
        hasStencil_ = needsStencil;
    }
    count_ = count;
    remade_ = true;
    holdsOver_ = false;
    changed_.clear();
    stillFrames_ = 0;
    framesUnchanged_ = 0;
    whole_ = whole;
    columns_ = static_cast<int>(std::ceil(whole.size.width / kCell));
    rows_ = static_cast<int>(std::ceil(whole.size.height / kCell));
    drawn_.assign(static_cast<std::size_t>(columns_ * rows_), false);
}

void StillLayers::holdOver(const CommandList& shown, const CommandList& recorded) {
    const std::size_t count = recorded.commands.size();
    const std::size_t shownCount = shown.commands.size();
    const bool knowsShown = heldList_ == hashOf(shown) && quiet_.size() == shownCount;
    std::vector<bool> heldBefore = std::move(held_);
    std::vector<std::uint8_t> quietBefore = std::move(quiet_);
    const std::size_t firstBefore = std::exchange(heldFirst_, count_);
    if (!knowsShown || heldBefore.size() != shownCount) heldBefore.assign(shownCount, false);
    if (!knowsShown) quietBefore.assign(shownCount, 0);
    held_.assign(count_ ? count : 0, false);
    quiet_.assign(count, 0);
    over_.clear();
    heldList_ = hashOf(recorded);
    if (!count_) return;

    std::fill(held_.begin(), held_.begin() + static_cast<long>(count_), true);
    const std::vector<std::size_t> match = matchCommands(shown, recorded);
    // The boxes of what is drawn over the picture so far: a command that one of them reaches
    // can't be held, since it would come after that one.
    std::vector<Rect> drawnOver;
    for (std::size_t index = count_; index < count; ++index) {
        const Command& command = recorded.commands[index];
        const Rect box = command.damageBox();
        const std::size_t was = match[index];
        const bool keeps = was < shownCount && command.kind == Command::Kind::Draw &&
                           !command.clips() &&
                           std::ranges::none_of(
                               drawnOver, [&](const Rect& under) { return overlaps(under, box); });
        if (keeps) {
            quiet_[index] = static_cast<std::uint8_t>(std::min(quietBefore[was] + 1, kFramesQuiet));
        }
        held_[index] = quiet_[index] >= kFramesQuiet;
        holdsOver_ = holdsOver_ || held_[index];
        if (!held_[index] && !box.isEmpty()) drawnOver.push_back(box);
    }

    // The kept picture shows the last frame: what the picture holds, but for the commands that
    // one of the two has and the other lacks. The picture is drawn anew where it holds a command
    // past its first ones that it didn't, or no longer holds one that it did.
    std::vector<Rect> changed;
    std::vector<bool> stillHeld(shownCount);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t was = match[index];
        if (!held_[index]) continue;
        const Rect box = recorded.commands[index].damageBox();
        if (was == shownCount) {
            over_.push_back(box);
            continue;
        }
        stillHeld[was] = true;
        if (index >= count_ && !heldBefore[was]) changed.push_back(box);
    }
    for (std::size_t index = 0; index < shownCount; ++index) {
        if (stillHeld[index]) continue;
        const Rect box = shown.commands[index].damageBox();
        over_.push_back(box);
        if (index >= firstBefore && heldBefore[index]) changed.push_back(box);
    }
    std::erase_if(over_, [](const Rect& box) { return box.isEmpty(); });
    std::erase_if(changed, [](const Rect& box) { return box.isEmpty(); });
    // A picture made in this frame has no square drawn yet.
    if (!remade_) {
        forEachSquare(changed, [&](std::size_t index) { drawn_[index] = false; });
        changed_.insert(changed_.end(), changed.begin(), changed.end());
    }
    checkHeldOver(recorded);
}

template <class Visit>
void StillLayers::forEachSquare(std::span<const Rect> rects, const Visit& visit) const {
    const auto cell = [&](float value, float origin) {
        return static_cast<int>(std::floor((value - origin) / kCell));
    };
    for (const Rect& rect : rects) {
        const int left = std::max(cell(rect.minX(), whole_.minX()), 0);
        const int right = std::min(cell(rect.maxX() - 1, whole_.minX()), columns_ - 1);
        const int bottom = std::max(cell(rect.minY(), whole_.minY()), 0);
        const int top = std::min(cell(rect.maxY() - 1, whole_.minY()), rows_ - 1);
        for (int row = bottom; row <= top; ++row) {
            for (int column = left; column <= right; ++column) {
                visit(static_cast<std::size_t>(row * columns_ + column));
            }
        }
    }
}

std::vector<Rect> StillLayers::takeUndrawn(std::span<const Rect> rects) {
    // The squares that the rectangles reach, and of those the ones to draw.
    std::vector<bool> wanted(drawn_.size());
    forEachSquare(rects, [&](std::size_t index) {
        if (!drawn_[index]) wanted[index] = drawn_[index] = true;
    });
    // Runs of squares along each row, and a run over the same columns as the one below it
    // joins that one.
    std::vector<Rect> undrawn;
    std::vector<std::size_t> below;
    for (int row = 0; row < rows_; ++row) {
        std::vector<std::size_t> here;
        for (int column = 0; column < columns_;) {
            if (!wanted[static_cast<std::size_t>(row * columns_ + column)]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < columns_ && wanted[static_cast<std::size_t>(row * columns_ + column)]) {
                ++column;
            }
            const Rect run = Rect::between({whole_.minX() + static_cast<float>(start * kCell),
                                            whole_.minY() + static_cast<float>(row * kCell)},
                                           {whole_.minX() + static_cast<float>(column * kCell),
                                            whole_.minY() + static_cast<float>((row + 1) * kCell)})
                                 .intersection(whole_);
            const auto joins = std::ranges::find_if(below, [&](std::size_t index) {
                return undrawn[index].minX() == run.minX() && undrawn[index].maxX() == run.maxX();
            });
            if (joins != below.end()) {
                undrawn[*joins] = unionOf(undrawn[*joins], run);
                here.push_back(*joins);
            } else {
                here.push_back(undrawn.size());
                undrawn.push_back(run);
            }
        }
        below = std::move(here);
    }
    return undrawn;
}

RenderTarget StillLayers::getTarget(const RenderTarget& screen) const {
    return ScreenCache::targetOf(*picture_, screen);
}

Texture* StillLayers::getTexture() const {
    return picture_->getTexture();
}

std::unique_ptr<Framebuffer> StillLayers::release() {
    std::unique_ptr<Framebuffer> picture = std::move(picture_);
    drop();
    return picture;
}

void StillLayers::drop() {
    picture_.reset();
    count_ = 0;
    changed_.clear();
    held_.clear();
    over_.clear();
    holdsOver_ = false;
    quiet_.clear();
    stillFrames_ = 0;
    framesUnchanged_ = 0;
}

void StillLayers::checkHeldOver([[maybe_unused]] const CommandList& recorded) const {
#ifndef NDEBUG
    assert(held_.size() == (count_ ? recorded.commands.size() : 0));
    for (std::size_t index = count_; index < held_.size(); ++index) {
        const Command& command = recorded.commands[index];
        if (!held_[index]) continue;
        assert(command.kind == Command::Kind::Draw && !command.clips());
        for (std::size_t under = count_; under < index; ++under) {
            assert(held_[under] || !overlaps(recorded.commands[under].damageBox(), command.box));
        }
    }
#endif
}

void StillLayers::checkInvariants([[maybe_unused]] const CommandList& recorded) const {
    assert(count_ <= recorded.commands.size());
    assert(!count_ || (picture_ && !recorded.commands[count_ - 1].clips()));
    assert(!count_ || recorded.anyClips(count_) == hasStencil_);
    assert(!picture_ || drawn_.size() == static_cast<std::size_t>(columns_ * rows_));
}

}  // namespace engine
