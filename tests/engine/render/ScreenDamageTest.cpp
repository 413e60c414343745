#include <gtest/gtest.h>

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

    std::vector<Rect> scattered;
    for (int index = 0; index < 40; ++index) {
        scattered.push_back(
            {static_cast<float>(index * 37 % 600), static_cast<float>(index * 23), 8, 8});
    }
    const std::vector<Rect> rects = gatherDamage(scattered, whole);
    EXPECT_LE(rects.size(), 8u);
    for (std::size_t first = 0; first < rects.size(); ++first) {
        for (std::size_t second = first + 1; second < rects.size(); ++second) {
            EXPECT_TRUE(rects[first].intersection(rects[second]).isEmpty());
        }
    }
    for (const Rect& box : scattered) {
        EXPECT_TRUE(std::ranges::any_of(
            rects, [&](const Rect& rect) { return rect.intersection(box) == box; }));
    }
}

}  // namespace
