/*
 * Samples keyframe tracks read from JSON, and checks which keys are refused.
 */
#include "engine/animation/TrackReader.h"
#include "tests/support/EngineTest.h"

using namespace engine;

TEST(Track, EasesTowardsEachKeyAndHoldsAtBothEnds) {
    const auto track = readTrack<float>(
        Json::parse(R"([[1, 10], [2, 20, "linear"], [3, 40], [4, 0, "step"], [5, 8, "bounce"]])"));
    // A key's easing shapes the way towards it. Without one it is half a cosine: a quarter of the
    // way from 20 to 40 gives 20 + 20 * 0.146 = 22.93.
    const std::pair<float, float> expected[] = {
        {0, 10}, {1.25f, 12.5f}, {2.25f, 22.93f}, {3.99f, 40}, {4, 0}, {4.999f, 8}, {9, 8}};
    for (const auto& [time, value] : expected)
        EXPECT_NEAR(track.sample(time), value, 0.01f) << time;
    EXPECT_EQ(track.current(0.5f), nullptr);
    // The last key reached, unblended.
    EXPECT_EQ(*track.current(2.9f), 20);
}

TEST(Track, RefusesKeysThatItCannotPlay) {
    for (const char* keys : {R"([[1, "#ffffff"], [0, "#000000"]])", R"([[0, "#ffffff", "wobble"]])",
                             R"([[0, "#12345g"]])", R"([[0]])", "7"}) {
        EXPECT_ANY_THROW(readTrack<Rgba>(Json::parse(keys))) << keys;
    }
}
