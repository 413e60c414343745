#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "engine/render/Damage.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// The letters that the edit script takes away and puts in, in order.
std::pair<std::string, std::string> edits(const std::string& old, const std::string& now,
                                          std::size_t mostEdits = 100) {
    const SequenceDiff diff = diffSequences(
        old.size(), now.size(), [&](std::size_t a, std::size_t b) { return old[a] == now[b]; },
        mostEdits);
    std::pair<std::string, std::string> result;
    for (std::size_t index = 0; index < old.size(); ++index) {
        if (diff.removed[index]) result.first += old[index];
    }
    for (std::size_t index = 0; index < now.size(); ++index) {
        if (diff.added[index]) result.second += now[index];
    }
    return result;
}

/// Boxes of 8 by 8 points, spread over the area as evenly as a short rule can.
std::vector<Rect> scattered(int count, const Rect& area) {
    std::vector<Rect> boxes;
    for (int index = 0; index < count; ++index) {
        boxes.push_back({area.minX() + std::fmod(index * 37.0f, area.size.width),
                         area.minY() + std::fmod(index * 23.0f + index / 7, area.size.height), 8,
                         8});
    }
    return boxes;
}

/// Few rectangles, apart, that hold every box.
void expectHeldApart(const std::vector<Rect>& rects, const std::vector<Rect>& boxes) {
    EXPECT_LE(rects.size(), 8u);
    for (std::size_t first = 0; first < rects.size(); ++first) {
        for (std::size_t second = first + 1; second < rects.size(); ++second) {
            EXPECT_TRUE(rects[first].intersection(rects[second]).isEmpty());
        }
    }
    for (const Rect& box : boxes) {
        const auto holds = [&](const Rect& rect) { return rect.intersection(box) == box; };
        // A box may lie across rectangles side by side.
        double inside = 0;
        for (const Rect& rect : rects) inside += areaOf(rect.intersection(box));
        EXPECT_TRUE(std::ranges::any_of(rects, holds) || inside == areaOf(box)) << box;
    }
}

TEST(ScreenDamageTest, TheDiffTakesTheFewestEdits) {
    struct Case {
        std::string old, now, removed, added;
    };
    const Case cases[] = {
        {"abcd", "abcd", "", ""},   {"", "ab", "", "ab"},         {"ab", "", "ab", ""},
        {"abcd", "abxd", "c", "x"}, {"xabcd", "abcdy", "x", "y"}, {"aaaa", "aa", "aa", ""},
        {"abab", "baba", "a", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old + " to " + c.now);
        EXPECT_EQ(edits(c.old, c.now), std::make_pair(c.removed, c.added));
    }
    // Five edits at the least; which letters they touch is a matter of choice.
    const auto [removed, added] = edits("abcabba", "cbabac");
    EXPECT_EQ(removed.size() + added.size(), 5u);
    // Beyond the most edits, all between the common start and end counts as changed.
    EXPECT_EQ(edits("xaybzc", "xbyazc", 2), std::make_pair(std::string("ayb"), std::string("bya")));
}

TEST(ScreenDamageTest, DamageIsAFewRectanglesThatDontOverlap) {
    const Rect whole{0, 0, 640, 960};
    // Overlapping and near boxes merge, in whole pixels; far ones stay apart.
    EXPECT_EQ(gatherDamage({{10.5f, 10, 20, 20}, {25, 25, 20, 20}, {400, 800, 10, 10}}, whole),
              (std::vector<Rect>{{10, 10, 35, 35}, {400, 800, 10, 10}}));
    EXPECT_EQ(gatherDamage({{-50, -50, 100, 100}, {600, 900, 0, 0}}, whole),
              (std::vector<Rect>{{0, 0, 50, 50}}));
    EXPECT_EQ(gatherDamage({{0, 0, 640, 400}, {0, 500, 640, 300}}, whole),
              std::vector<Rect>{whole});
    // A strip down a side and one across the screen that overlap: one round both would be most
    // of the screen, so the smaller keeps only what lies outside the larger.
    EXPECT_EQ(gatherDamage({{546, 296, 94, 616}, {0, 114, 640, 317}}, whole),
              (std::vector<Rect>{{0, 114, 640, 317}, {546, 431, 94, 481}}));
    EXPECT_EQ(gatherDamage({{100, 100, 300, 300}, {200, 0, 100, 960}}, whole),
              (std::vector<Rect>{{200, 0, 100, 960}, {100, 100, 100, 300}, {300, 100, 100, 300}}));

    expectHeldApart(gatherDamage(scattered(40, {0, 0, 600, 920}), whole),
                    scattered(40, {0, 0, 600, 920}));
}

TEST(ScreenDamageTest, ThePartsReachedAreExactlyWhatTheBoxesReachAndNoHoleDoes) {
    const Rect rect{20, 30, 200, 150};
    // Far more boxes than a few rectangles could hold, and holes over some of them, lying across
    // the rectangle's edges too.
    const std::vector<Rect> boxes = scattered(120, {0, 0, 240, 200});
    std::vector<Rect> holes;
    for (const Rect& box : scattered(15, {5, 10, 230, 190})) {
        holes.push_back({box.origin, {box.size.width * 2, box.size.height * 3}});
    }
    for (const bool withHoles : {false, true}) {
        SCOPED_TRACE(withHoles ? "with holes" : "without holes");
        const std::span<const Rect> cut =
            withHoles ? std::span<const Rect>(holes) : std::span<const Rect>();
        const std::vector<Rect> parts = exactlyReached(rect, boxes, cut);
        const auto inAny = [](std::span<const Rect> rects, Vec2 centre) {
            return std::ranges::count_if(rects, [&](const Rect& one) {
                return centre.x > one.minX() && centre.x < one.maxX() && centre.y > one.minY() &&
                       centre.y < one.maxY();
            });
        };
        long wrong = 0;
        for (float y = 0.5f; y < 200; ++y) {
            for (float x = 0.5f; x < 240; ++x) {
                const Vec2 centre{x, y};
                const bool wanted =
                    inAny({&rect, 1}, centre) && inAny(boxes, centre) && !inAny(cut, centre);
                wrong += inAny(parts, centre) != (wanted ? 1 : 0);
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_LT(parts.size(), boxes.size() * 3);
    }
    EXPECT_TRUE(exactlyReached(rect, {}).empty());
    EXPECT_EQ(exactlyReached(rect, std::vector<Rect>{{0, 0, 640, 960}}), std::vector<Rect>{rect});
}

TEST(ScreenDamageTest, ThousandsOfBoxesAreDamagedAsOneRoundThemAndLongDiffsAsAChange) {
    const Rect whole{0, 0, 640, 960};
    // Below the most boxes, they are gathered as ever; past it, one box holds them all, or the
    // whole screen where that is most of it.
    const std::vector<Rect> some = scattered(500, {0, 0, 632, 952});
    expectHeldApart(gatherDamage(some, whole), some);
    for (const int count : {500, 600}) {
        std::vector<Rect> corners = scattered(count / 2, {0, 0, 40, 40});
        std::ranges::copy(scattered(count / 2, {580, 900, 40, 40}), std::back_inserter(corners));
        EXPECT_EQ(gatherDamage(corners, whole).size(), count == 500 ? 2u : 1u);
    }
    const std::vector<Rect> many = scattered(5000, {100, 200, 292, 292});
    EXPECT_EQ(gatherDamage(many, whole),
              std::vector{std::accumulate(many.begin(), many.end(), many.front(), unionOf)});
    EXPECT_EQ(gatherDamage(scattered(5000, {0, 0, 632, 952}), whole), std::vector<Rect>{whole});
    // Strips that cross cut each other apart, but only so far.
    std::vector<Rect> strips;
    for (int index = 0; index < 40; ++index) {
        strips.push_back({0, index * 23.0f, 640, 1});
        strips.push_back({index * 15.0f, 0, 1, 960});
    }
    expectHeldApart(gatherDamage(strips, whole), strips);

    // A thousand commands changed among two thousand, from the first to the last of them: more
    // steps than the diff may take, though not more edits.
    const std::size_t count = 2001;
    const SequenceDiff diff = diffSequences(
        count + 2, count + 2,
        [](std::size_t old, std::size_t now) {
            const auto inner = [](std::size_t index) { return index > 0 && index <= count; };
            return old == now && !(inner(old) && old % 2 == 1);
        },
        10000);
    EXPECT_FALSE(diff.removed.front() || diff.removed.back() || diff.added.front() ||
                 diff.added.back());
    EXPECT_EQ(std::ranges::count(diff.removed, true), count);
    EXPECT_EQ(std::ranges::count(diff.added, true), count);
}

TEST(SequenceDiffTest, TakesEntriesThatCantBeTheSameOutBeforeComparingTheRest) {
    const auto keyed = [](const std::string& old, const std::string& now, std::size_t mostEdits) {
        const auto keys = [](const std::string& text) {
            return std::vector<std::uint64_t>(text.begin(), text.end());
        };
        return diffSequences(
            keys(old), keys(now), [&](std::size_t a, std::size_t b) { return old[a] == now[b]; },
            mostEdits);
    };
    // As few edits as comparing them all takes, and a script that leaves the same letters alone.
    for (const auto& [old, now] :
         std::vector<std::pair<std::string, std::string>>{{"abcabba", "cbabac"},
                                                          {"axbycz", "abc"},
                                                          {"hello", "yellow"},
                                                          {"", "abc"},
                                                          {"xyz", "abc"},
                                                          {"aaaa", "aa"}}) {
        SCOPED_TRACE(old + " to " + now);
        const SequenceDiff diff = keyed(old, now, 100);
        const auto [removed, added] = edits(old, now);
        EXPECT_EQ(std::ranges::count(diff.removed, true), removed.size());
        EXPECT_EQ(std::ranges::count(diff.added, true), added.size());
        std::string oldLeft, nowLeft;
        for (std::size_t index = 0; index < old.size(); ++index) {
            if (!diff.removed[index]) oldLeft += old[index];
        }
        for (std::size_t index = 0; index < now.size(); ++index) {
            if (!diff.added[index]) nowLeft += now[index];
        }
        EXPECT_EQ(oldLeft, nowLeft);
    }
    // Particles that all moved, a thousand a side, between two layers that stayed: more edits
    // than the diff may make among entries that could be the same, but none of them could.
    std::string old = "A";
    std::string now = "A";
    for (int index = 0; index < 1000; ++index) {
        old += static_cast<char>('a' + index % 13);
        now += static_cast<char>('n' + index % 13);
    }
    old += "B";
    now += "B";
    old += old.substr(1, 1000) + "C";
    now += now.substr(1, 1000) + "C";
    const SequenceDiff diff = keyed(old, now, 100);
    EXPECT_EQ(std::ranges::count(diff.removed, true), 2000);
    EXPECT_EQ(std::ranges::count(diff.added, true), 2000);
    EXPECT_FALSE(diff.removed[1001] || diff.added[1001]);
}

}  // namespace
