// The two programs, as a shell sees them.

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>

#include "playtest/TemporaryFolder.h"
#include "tests/support/Programs.h"

using testing::HasSubstr;

namespace {

// The folder belongs to the fixture, and GoogleTest builds a new fixture for each test. Files such
// as a.png or play stay for a later command of the same test, but no other test finds them.
class ProgramsTest : public testing::Test {
protected:
    /// Runs a shell command in an empty folder, with the programs on the path and no display.
    ShellOutcome run(const std::string& command) const {
        return runProgramsIn(folder_.getPath(), command);
    }

private:
    TemporaryFolder folder_;
};

TEST_F(ProgramsTest, TheGameSaysInOneLineWhyItCannotStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"SDL_VIDEODRIVER=x11 salon", "salon: no display"},
        {"salon --assets nowhere", "salon: no asset package in nowhere"},
        {"salon --frame 640", "salon: '640' is not a frame size"},
        {"salon --loud", "salon: unknown option --loud"}};
    for (const auto& [command, reason] : cases) {
        const auto [status, output] = run(command);
        EXPECT_EQ(status, 1) << command;
        EXPECT_THAT(output, testing::StartsWith(reason));
        // The reason is matched only at the start of the output, so this count is what keeps a
        // second line from following it.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }
}

TEST_F(ProgramsTest, AScriptThatCannotGoOnNamesItsLine) {
    for (const std::string line :
         {"dance", "up", "tap @nobody", "wait soon", "wait 1 2", "enter Nowhere", "page 1"}) {
        // The comment and the wait put the bad line third, so a comment must count as a line
        // although it does nothing.
        const auto [status, output] =
            run("printf '# A comment.\\nwait 0.1\\n" + line + "' | playtest --no-draw -");
        EXPECT_EQ(status, 1) << line;
        EXPECT_THAT(output, HasSubstr("playtest: line 3: "));
    }
}

TEST_F(ProgramsTest, ASeedAlwaysPlaysTheSameDrawnOrNot) {
    // The answer holds both the printed events and the checksum of the last picture, so comparing
    // two answers compares the course of the game and its pixels. cksum runs only if playtest
    // succeeds, and the picture has the same name each time because cksum prints it.
    const auto playWith = [this](const std::string& options) {
        const auto [status, output] = run(
            "printf 'enter MixWaterScene\\nmonkey 150\\nshot a.png' | playtest --frame 160x240 " +
            options + " - && cksum a.png");
        EXPECT_EQ(status, 0) << output;
        return output;
    };
    const std::string first = playWith("--seed 5");
    EXPECT_THAT(first, HasSubstr(R"("event":"scene","value":"MixWaterScene"})"));
    EXPECT_EQ(playWith("--seed 5 --no-draw"), first);
    // Another seed must change the output, or the equality above would prove nothing about the
    // seed.
    EXPECT_NE(playWith("--seed 6 --no-draw"), first);
}

TEST_F(ProgramsTest, TheDrawnPixelsAreCountedAlikeRunAfterRun) {
    const auto countPixels = [this] {
        // Only the fields whose names end in "screens" are kept, so other figures in the report
        // cannot upset the comparison. The status is that of grep, which is 0 only if it found
        // such a field.
        const auto [status, output] =
            run("printf 'model 3\\nenter MakeUpScene\\nmonkey 300' | playtest --frame 160x240 "
                "--seed 4 --timing - | grep -oE '\"[a-z_]*screens\":[0-9.]+'");
        EXPECT_EQ(status, 0) << output;
        return output;
    };
    const std::string first = countPixels();
    EXPECT_THAT(first, HasSubstr(R"("median_screens":)"));
    EXPECT_THAT(first, testing::Not(HasSubstr(R"("max_screens":0.0,)")));
    EXPECT_EQ(countPixels(), first);
}

TEST_F(ProgramsTest, EachDrawnFrameIsHashedAndDrawnWholeHashesTheSame) {
    const auto [status, output] =
        run("printf 'enter MixWaterScene\\nmonkey 150' > play; for whole in 0 1; do "
            "SALON_DRAW_WHOLE=$whole playtest --frame 160x240 --seed 5 --hashes $whole.hashes "
            "--picture 400 $whole.png play >/dev/null || exit; done; "
            "cmp 0.hashes 1.hashes && cmp 0.png 1.png && wc -l < 0.hashes && sed -n 400p 0.hashes");
    ASSERT_EQ(status, 0) << output;
    // A line a frame, from the splash on: the frame's number, the scene and the hash.
    EXPECT_THAT(output, testing::MatchesRegex("[0-9]+\n400 MixWaterScene [0-9a-f]{16}\n"));
    EXPECT_GT(std::stoi(output), 400);
}

TEST_F(ProgramsTest, TheFirstFrameIsTimedByTheClockOfWhoeverStartedTheProgram) {
    // The wall clock, because the value comes from another process and must fall between two
    // readings taken in this one.
    const auto now = [] {
        return std::chrono::duration<double, std::milli>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const double before = now();
    const auto [status, output] =
        run("playtest --frame 160x240 --timing /dev/null | "
            "sed -nE 's/.*\"event\":\"first_frame\",\"value\":([0-9.]+).*/\\1/p'");
    const double after = now();
    ASSERT_EQ(status, 0) << output;
    // stod throws if sed found no first_frame event, and that fails the test too.
    const double firstFrame = std::stod(output);
    EXPECT_GT(firstFrame, before);
    EXPECT_LT(firstFrame, after);
}

}  // namespace
