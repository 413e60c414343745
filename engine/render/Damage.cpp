#include "engine/render/Damage.h"

#include <limits>

namespace engine {
namespace {

/// Merging two rectangles into one is worth it when it adds at most this many pixels: a pass over
/// the commands and a scissor change cost about as much as filling them.
constexpr double kCheapArea = 64 * 64;
constexpr std::size_t kMostRectangles = 8;
/// Beyond this share of the whole, one rectangle over all of it costs hardly more.
constexpr double kMostOfTheWhole = 0.6;

/// The pixels that one rectangle round both adds to what the two cover.
double costOfMerging(const Rect& first, const Rect& second) {
    return areaOf(unionOf(first, second)) - areaOf(first) - areaOf(second) +
           areaOf(first.intersection(second));
}

}  // namespace

SequenceDiff diffSequences(std::size_t oldCount, std::size_t newCount,
                           const std::function<bool(std::size_t, std::size_t)>& same,
                           std::size_t mostEdits) {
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
    for (long d = 0; d <= most && edits < 0; ++d) {
        for (long k = -(d - 1); d > 0 && k <= d - 1; k += 2) trace.push_back(at(k));
        for (long k = -d; k <= d; k += 2) {
            long x = fromDown(k, d, at) ? at(k + 1) : at(k - 1) + 1;
            long y = x - k;
            while (x < n && y < m && same(start + x, start + y)) ++x, ++y;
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

std::vector<Rect> gatherDamage(const std::vector<Rect>& boxes, const Rect& whole) {
    std::vector<Rect> rects;
    for (const Rect& box : boxes) {
        const Rect inside = roundedOut(box).intersection(whole);
        if (!inside.isEmpty()) rects.push_back(inside);
    }
    const auto mergeWhile = [&](auto&& worth) {
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t first = 0; first < rects.size() && !merged; ++first) {
                for (std::size_t second = first + 1; second < rects.size() && !merged; ++second) {
                    if (!worth(rects[first], rects[second])) continue;
                    rects[first] = unionOf(rects[first], rects[second]);
                    rects.erase(rects.begin() + static_cast<long>(second));
                    merged = true;
                }
            }
        }
    };
    // Near ones merge, whether they overlap or not. Of two that still overlap, as a strip along a
    // side and one across the screen, the smaller then gives up what the larger holds: one round
    // both would add much.
    mergeWhile([](const Rect& first, const Rect& second) {
        return costOfMerging(first, second) <= kCheapArea;
    });
    for (bool cut = true; cut;) {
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
    while (rects.size() > kMostRectangles) {
        double least = std::numeric_limits<double>::infinity();
        std::size_t bestFirst = 0, bestSecond = 1;
        for (std::size_t first = 0; first < rects.size(); ++first) {
            for (std::size_t second = first + 1; second < rects.size(); ++second) {
                const double cost = costOfMerging(rects[first], rects[second]);
                if (cost < least) least = cost, bestFirst = first, bestSecond = second;
            }
        }
        rects[bestFirst] = unionOf(rects[bestFirst], rects[bestSecond]);
        rects.erase(rects.begin() + static_cast<long>(bestSecond));
        // What that one now overlaps merges with it, so that nothing is drawn twice.
        mergeWhile([](const Rect& first, const Rect& second) {
            return !first.intersection(second).isEmpty();
        });
    }
    double covered = 0;
    for (const Rect& rect : rects) covered += areaOf(rect);
    if (covered > kMostOfTheWhole * areaOf(whole)) return {whole};
    return rects;
}

}  // namespace engine
