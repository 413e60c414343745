#include "engine/render/Damage.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace engine {
namespace {

/// Merging two rectangles into one is worth it when it adds at most this many pixels: a pass over
/// the commands and a scissor change cost about as much as filling them.
constexpr double kCheapArea = 64 * 64;
constexpr std::size_t kMostRectangles = 8;
/// Past this many boxes, one rectangle round them all is damaged: a frame of our own has at most
/// about 450, and the work of gathering grows with the square of their number.
constexpr std::size_t kMostBoxes = 512;
/// Beyond this share of the whole, one rectangle over all of it costs hardly more.
constexpr double kMostOfTheWhole = 0.6;

/// The pixels that one rectangle round both adds to what the two cover.
double costOfMerging(const Rect& first, const Rect& second) {
    return areaOf(unionOf(first, second)) - areaOf(first) - areaOf(second) +
           areaOf(first.intersection(second));
}

/// Merges the first pair in the list's order that is worth it, into the earlier of the two, and
/// again until no pair is: what searching afresh after each merge gives. Only the pairs with the
/// merged rectangle are looked at again, for no other pair has changed.
template <class Worth>
void mergeWhile(std::vector<Rect>& rects, const Worth& worth) {
    std::size_t first = 0;
    std::size_t second = 1;
    while (first + 1 < rects.size()) {
        if (second >= rects.size()) {
            ++first;
            second = first + 1;
            continue;
        }
        if (!worth(rects[first], rects[second])) {
            ++second;
            continue;
        }
        rects[first] = unionOf(rects[first], rects[second]);
        rects.erase(rects.begin() + static_cast<long>(second));
        std::size_t earlier = 0;
        while (earlier < first && !worth(rects[earlier], rects[first])) ++earlier;
        second = earlier < first ? first : first + 1;
        first = std::min(earlier, first);
    }
}

/// Merges what overlaps the rectangle at `changed`, in the order that `mergeWhile` would, where
/// nothing else overlaps. Answers where the rectangle is then.
std::size_t mergeOverlapping(std::vector<Rect>& rects, std::size_t changed,
                             std::vector<std::size_t>& gone) {
    const auto overlap = [](const Rect& one, const Rect& other) {
        return !one.intersection(other).isEmpty();
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t other = 0; other < rects.size() && !merged; ++other) {
            if (other == changed || !overlap(rects[other], rects[changed])) continue;
            const std::size_t into = std::min(other, changed);
            const std::size_t from = std::max(other, changed);
            rects[into] = unionOf(rects[into], rects[from]);
            rects.erase(rects.begin() + static_cast<long>(from));
            gone.push_back(from);
            changed = into;
            merged = true;
        }
    }
    return changed;
}

/// While there are too many rectangles, merges the two that one round both adds least to, the
/// first such pair in the list's order, and then what that one overlaps. Each rectangle keeps its
/// cheapest partner further on in the list, so that only the rows that a merge touched are
/// looked through again.
void mergeCheapestUntilFew(std::vector<Rect>& rects) {
    struct Partner {
        double cost = std::numeric_limits<double>::infinity();
        std::size_t index = 0;
    };
    std::vector<Partner> best(rects.size());
    const auto findPartner = [&](std::size_t first) {
        best[first] = {};
        for (std::size_t second = first + 1; second < rects.size(); ++second) {
            const double cost = costOfMerging(rects[first], rects[second]);
            if (cost < best[first].cost) best[first] = {cost, second};
        }
    };
    for (std::size_t first = 0; first < rects.size(); ++first) findPartner(first);
    std::vector<std::size_t> gone;
    while (rects.size() > kMostRectangles) {
        std::size_t first = 0;
        for (std::size_t row = 1; row + 1 < rects.size(); ++row) {
            if (best[row].cost < best[first].cost) first = row;
        }
        const std::size_t second = best[first].index;
        rects[first] = unionOf(rects[first], rects[second]);
        rects.erase(rects.begin() + static_cast<long>(second));
        gone = {second};
        // What that one now overlaps merges with it, so that nothing is drawn twice.
        const std::size_t merged = mergeOverlapping(rects, first, gone);
        // The rows go as their rectangles did; a partner that went or changed is sought anew,
        // and every row before the merged one may find it cheaper now.
        for (const std::size_t index : gone) {
            best.erase(best.begin() + static_cast<long>(index));
            for (Partner& partner : best) {
                if (partner.index == index) partner.cost = -1;
                if (partner.index > index) --partner.index;
            }
        }
        for (std::size_t row = 0; row < rects.size(); ++row) {
            Partner& partner = best[row];
            if (row == merged || partner.cost < 0 || partner.index == merged) {
                findPartner(row);
            } else if (row < merged) {
                const double cost = costOfMerging(rects[row], rects[merged]);
                if (cost < partner.cost || (cost == partner.cost && merged < partner.index)) {
                    partner = {cost, merged};
                }
            }
        }
    }
}

}  // namespace

SequenceDiff diffSequences(std::size_t oldCount, std::size_t newCount,
                           const std::function<bool(std::size_t, std::size_t)>& same,
                           std::size_t mostEdits, std::size_t mostSteps) {
    SequenceDiff diff{std::vector<bool>(oldCount), std::vector<bool>(newCount)};
    std::size_t start = 0;
    while (start < oldCount && start < newCount && same(start, start)) ++start;
    std::size_t oldEnd = oldCount, newEnd = newCount;
    while (oldEnd > start && newEnd > start && same(oldEnd - 1, newEnd - 1)) --oldEnd, --newEnd;
    const auto n = static_cast<long>(oldEnd - start);
    const auto m = static_cast<long>(newEnd - start);
    const auto changeAll = [&] {
        std::fill(diff.removed.begin() + static_cast<long>(start),
                  diff.removed.begin() + static_cast<long>(oldEnd), true);
        std::fill(diff.added.begin() + static_cast<long>(start),
                  diff.added.begin() + static_cast<long>(newEnd), true);
        return diff;
    };
    const long most = std::min(n + m, static_cast<long>(mostEdits));
    if (n == 0 || m == 0 || most < std::abs(n - m)) return changeAll();

    // The furthest x reached on each diagonal k = x - y; `trace` keeps, for each number of edits d,
    // the d diagonals from -(d - 1) to d - 1, in steps of two, as they were before step d.
    std::vector<long> furthest(2 * most + 3);
    const auto at = [&](long k) -> long& { return furthest[k + most + 1]; };
    std::vector<long> trace;
    const auto fromDown = [](long k, long d, auto&& reached) {
        return k == -d || (k != d && reached(k - 1) < reached(k + 1));
    };
    long edits = -1;
    std::size_t steps = 0;
    for (long d = 0; d <= most && edits < 0; ++d) {
        for (long k = -(d - 1); d > 0 && k <= d - 1; k += 2) trace.push_back(at(k));
        for (long k = -d; k <= d; k += 2) {
            long x = fromDown(k, d, at) ? at(k + 1) : at(k - 1) + 1;
            long y = x - k;
            ++steps;
            while (x < n && y < m && ++steps <= mostSteps && same(start + x, start + y)) ++x, ++y;
            if (steps > mostSteps) return changeAll();
            at(k) = x;
            if (x >= n && y >= m) {
                edits = d;
                break;
            }
        }
    }
    if (edits < 0) return changeAll();

    long x = n, y = m;
    for (long d = edits; d > 0; --d) {
        const long first = d * (d - 1) / 2;
        const auto before = [&](long k) { return trace[first + (k + d - 1) / 2]; };
        const long k = x - y;
        const bool down = fromDown(k, d, before);
        const long previousK = down ? k + 1 : k - 1;
        const long previousX = before(previousK);
        const long previousY = previousX - previousK;
        if (down) {
            diff.added[start + previousY] = true;
        } else {
            diff.removed[start + previousX] = true;
        }
        x = previousX;
        y = previousY;
    }
    return diff;
}

SequenceDiff diffSequences(std::span<const std::uint64_t> oldKeys,
                           std::span<const std::uint64_t> newKeys,
                           const std::function<bool(std::size_t, std::size_t)>& same,
                           std::size_t mostEdits, std::size_t mostSteps) {
    SequenceDiff diff{std::vector<bool>(oldKeys.size()), std::vector<bool>(newKeys.size())};
    std::size_t start = 0;
    while (start < oldKeys.size() && start < newKeys.size() && same(start, start)) ++start;
    std::size_t oldEnd = oldKeys.size(), newEnd = newKeys.size();
    while (oldEnd > start && newEnd > start && same(oldEnd - 1, newEnd - 1)) --oldEnd, --newEnd;
    // Between the common start and end, the entries whose keys the other has there too.
    const auto matchable = [start](std::span<const std::uint64_t> keys, std::size_t end,
                                   std::span<const std::uint64_t> others, std::size_t othersEnd) {
        std::vector<std::uint64_t> sorted(others.begin() + static_cast<long>(start),
                                          others.begin() + static_cast<long>(othersEnd));
        std::ranges::sort(sorted);
        std::vector<std::size_t> indices;
        for (std::size_t index = start; index < end; ++index) {
            if (std::ranges::binary_search(sorted, keys[index])) indices.push_back(index);
        }
        return indices;
    };
    const std::vector<std::size_t> oldKept = matchable(oldKeys, oldEnd, newKeys, newEnd);
    const std::vector<std::size_t> newKept = matchable(newKeys, newEnd, oldKeys, oldEnd);
    const SequenceDiff kept = diffSequences(
        oldKept.size(), newKept.size(),
        [&](std::size_t old, std::size_t next) { return same(oldKept[old], newKept[next]); },
        mostEdits, mostSteps);
    std::fill(diff.removed.begin() + static_cast<long>(start),
              diff.removed.begin() + static_cast<long>(oldEnd), true);
    std::fill(diff.added.begin() + static_cast<long>(start),
              diff.added.begin() + static_cast<long>(newEnd), true);
    for (std::size_t index = 0; index < oldKept.size(); ++index) {
        diff.removed[oldKept[index]] = kept.removed[index];
    }
    for (std::size_t index = 0; index < newKept.size(); ++index) {
        diff.added[newKept[index]] = kept.added[index];
    }
    return diff;
}

std::vector<Rect> gatherDamage(const std::vector<Rect>& boxes, const Rect& whole) {
    std::vector<Rect> rects;
    for (const Rect& box : boxes) {
        const Rect inside = roundedOut(box).intersection(whole);
        if (!inside.isEmpty()) rects.push_back(inside);
    }
    // So many that gathering them would cost more than drawing round all of them.
    const auto roundAll = [&] {
        const Rect all = std::accumulate(rects.begin(), rects.end(), rects.front(), unionOf);
        return areaOf(all) > kMostOfTheWhole * areaOf(whole) ? std::vector{whole}
                                                             : std::vector{all};
    };
    if (rects.size() > kMostBoxes) return roundAll();
    // Near ones merge, whether they overlap or not. Of two that still overlap, as a strip along a
    // side and one across the screen, the smaller then gives up what the larger holds: one round
    // both would add much.
    mergeWhile(rects, [](const Rect& first, const Rect& second) {
        return costOfMerging(first, second) <= kCheapArea;
    });
    std::size_t cuts = 0;
    for (bool cut = true; cut;) {
        if (cuts++ > kMostBoxes || rects.size() > kMostBoxes) return roundAll();
        cut = false;
        for (std::size_t first = 0; first < rects.size() && !cut; ++first) {
            for (std::size_t second = first + 1; second < rects.size() && !cut; ++second) {
                if (rects[first].intersection(rects[second]).isEmpty()) continue;
                const bool firstIsSmaller = areaOf(rects[first]) < areaOf(rects[second]);
                const std::size_t smaller = firstIsSmaller ? first : second;
                const Rect larger = rects[firstIsSmaller ? second : first];
                std::vector<Rect> parts;
                subtract(rects[smaller], larger, parts);
                rects.erase(rects.begin() + static_cast<long>(smaller));
                rects.insert(rects.end(), parts.begin(), parts.end());
                cut = true;
            }
        }
    }
    mergeCheapestUntilFew(rects);
    double covered = 0;
    for (const Rect& rect : rects) covered += areaOf(rect);
    if (covered > kMostOfTheWhole * areaOf(whole)) return {whole};
    return rects;
}

std::vector<Rect> exactlyReached(const Rect& rect, std::span<const Rect> boxes,
                                 std::span<const Rect> holes) {
    std::vector<Rect> reached;
    std::vector<Rect> cut;
    for (const Rect& box : boxes) {
        if (const Rect part = box.intersection(rect); !part.isEmpty()) reached.push_back(part);
    }
    if (reached.empty()) return {};
    for (const Rect& hole : holes) {
        if (const Rect part = hole.intersection(rect); !part.isEmpty()) cut.push_back(part);
    }
    // Bands between the edges of what reaches and what is cut; in each, the spans along it that
    // a box reaches and no hole does.
    std::vector<float> edges;
    for (const std::vector<Rect>* rects : {&reached, &cut}) {
        for (const Rect& part : *rects) {
            edges.push_back(part.minY());
            edges.push_back(part.maxY());
        }
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    struct Span {
        float from;
        float to;
        bool operator==(const Span&) const = default;
    };
    // The rectangles that cross the band, from the lowest up, and their spans along it, joined
    // where they meet or overlap.
    struct Crossing {
        std::vector<Rect> rects;
        std::size_t next = 0;
        std::vector<Rect> crossing;

        explicit Crossing(std::vector<Rect> all) : rects(std::move(all)) {
            std::ranges::sort(rects, {}, &Rect::minY);
        }
        std::vector<Span> spansFrom(float bottom) {
            std::erase_if(crossing, [&](const Rect& part) { return part.maxY() <= bottom; });
            for (; next < rects.size() && rects[next].minY() <= bottom; ++next) {
                crossing.push_back(rects[next]);
            }
            std::vector<Span> spans;
            for (const Rect& part : crossing) spans.push_back({part.minX(), part.maxX()});
            std::ranges::sort(spans, {}, &Span::from);
            std::vector<Span> joined;
            for (const Span& span : spans) {
                if (!joined.empty() && span.from <= joined.back().to) {
                    joined.back().to = std::max(joined.back().to, span.to);
                } else {
                    joined.push_back(span);
                }
            }
            return joined;
        }
    };
    Crossing reaching(std::move(reached));
    Crossing holding(std::move(cut));
    std::vector<Rect> parts;
    // The spans of the band below, each with its part, which a span over the same columns joins.
    std::vector<std::pair<Span, std::size_t>> below;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const float bottom = edges[band];
        const float top = edges[band + 1];
        const std::vector<Span> holesHere = holding.spansFrom(bottom);
        std::vector<Span> left;
        for (const Span& span : reaching.spansFrom(bottom)) {
            float from = span.from;
            for (const Span& hole : holesHere) {
                if (hole.to <= from || hole.from >= span.to) continue;
                if (hole.from > from) left.push_back({from, hole.from});
                from = std::max(from, hole.to);
            }
            if (from < span.to) left.push_back({from, span.to});
        }
        std::vector<std::pair<Span, std::size_t>> here;
        for (const Span& span : left) {
            const auto joins = std::ranges::find_if(
                below, [&](const auto& spanBelow) { return spanBelow.first == span; });
            if (joins != below.end()) {
                Rect& part = parts[joins->second];
                part = Rect::between(part.origin, {span.to, top});
                here.push_back(*joins);
            } else {
                here.emplace_back(span, parts.size());
                parts.push_back(Rect::between({span.from, bottom}, {span.to, top}));
            }
        }
        below = std::move(here);
    }
    return parts;
}

std::vector<Rect> partsReached(const Rect& rect, std::span<const Rect> boxes, std::size_t most) {
    std::vector<Rect> parts = exactlyReached(rect, boxes);
    if (parts.size() > most) return {rect};
    return parts;
}

}  // namespace engine
