#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

/// Comparing two frames' commands in about as many steps takes about as long as drawing the whole
/// screen once.
inline constexpr std::size_t kMostDiffSteps = 1 << 18;

/// Which entries of two sequences an edit script of the fewest steps leaves alone: the rest of the
/// old one is taken away and the rest of the new one put in.
struct SequenceDiff {
    std::vector<bool> removed;
    std::vector<bool> added;
};

/// Compares the old sequence of `oldCount` entries with the new one through `same(old, new)`. When
/// the two differ in more than `mostEdits` places, or finding where would take more than
/// `mostSteps` steps (each a diagonal of the edit graph tried or a call of `same`), everything
/// between their common start and end counts as changed.
SequenceDiff diffSequences(std::size_t oldCount, std::size_t newCount,
                           const std::function<bool(std::size_t, std::size_t)>& same,
                           std::size_t mostEdits, std::size_t mostSteps = kMostDiffSteps);

/// The same for sequences whose entries have keys, which two entries that are the same share: an
/// entry whose key the other sequence lacks is taken away or put in at once, and only the rest
/// are compared, so that a frame of a hundred moving particles costs no more steps than one of
/// a few. The edit script may differ from the one above where several are as short.
SequenceDiff diffSequences(std::span<const std::uint64_t> oldKeys,
                           std::span<const std::uint64_t> newKeys,
                           const std::function<bool(std::size_t, std::size_t)>& same,
                           std::size_t mostEdits, std::size_t mostSteps = kMostDiffSteps);

/// A few rectangles of whole pixels that don't overlap, lie in `whole` and hold all of the boxes.
/// Boxes close together become one when that adds little area; when they cover most of `whole`,
/// it is all.
std::vector<Rect> gatherDamage(const std::vector<Rect>& boxes, const Rect& whole);

/// The parts of `rect` that the boxes reach, as at most `most` rectangles that don't overlap; all
/// of `rect`, or none of it, when they would be more.
std::vector<Rect> partsReached(const Rect& rect, std::span<const Rect> boxes, std::size_t most);

/// The parts of `rect` that the boxes reach and none of the holes does, exactly, as rectangles
/// that don't overlap, however many they take: bands between the edges, each a rectangle for each
/// span along it, joined with the one below where that is over the same columns.
std::vector<Rect> exactlyReached(const Rect& rect, std::span<const Rect> boxes,
                                 std::span<const Rect> holes = {});

}  // namespace engine
