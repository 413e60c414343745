#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "playtest/TemporaryFolder.h"
#include "tests/support/GameTest.h"
#include "tests/support/Programs.h"

using namespace engine;

namespace {

/// Every frame of a stretch of play, drawn with every cut, is the same to the pixel as the same
/// frame drawn whole: not a level differs under a hair picture cut into patches, a fade's veil or
/// a stroke of foam.
class DrawnWholeTest : public GameOnFrameTest {
protected:
    Ref<Image> shoot() {
        const Rect viewport = getViewport();
        director().draw(viewport, false);
        return renderer().readPixels({director().getVisibleSize(), viewport});
    }

    /// Plays the script a frame at a time, and answers the most pixels that differed in a frame.
    long mostDiffering(const std::string& script, int frames) {
        SCOPED_TRACE(script);
        play(script);
        long most = 0;
        for (int frame = 0; frame < frames; ++frame) {
            play("wait 0.016");
            const Ref<Image> cut = shoot();
            renderer().setDrawsWhole(true);
            const Ref<Image> whole = shoot();
            renderer().setDrawsWhole(false);
            long differing = 0;
            for (std::size_t index = 0; index < cut->getPixels().size(); ++index) {
                differing += cut->getPixels()[index] != whole->getPixels()[index];
            }
            most = std::max(most, differing);
        }
        return most;
    }
};

TEST_P(DrawnWholeTest, EveryCutDrawsWhatDrawingWholeDraws) {
    // Foam piled up at the wash, hair pictures cut into patches at the style station, and make-up
    // painted into a saved picture.
    EXPECT_EQ(
        mostDiffering("model 3\nenter WashScene\nwait 1\ngrab 1 1\nrub 170 440 190 760 20", 8), 0);
    EXPECT_EQ(mostDiffering("up\nenter StyleScene\nwait 0.5", 6), 0);
    EXPECT_EQ(mostDiffering("enter MakeUpScene\nwait 1\ntool 2 2\nitem 2\ngrab 2 2\n"
                            "rub 220 655 420 655 8",
                            6),
              0);
}

TEST_P(DrawnWholeTest, SavedPicturesCroppedToWhatTheyShowDrawWhatTheWholeWouldDraw) {
    // Leaving the dye station saves a picture of each strand's highlights, cropped to what it
    // shows, and the next stations show them shrunk, where every level of their mipmaps counts:
    // the make-up station shrinks the model further on its page of jewellery. The
    // pictures are made as the station is left, so each way is played in a process of its own.
    const Size frame = GetParam();
    const auto playtest = [&](int whole) {
        return format(
            "printf 'model 2\\nenter ColorScene\\nwait 0.5\\ntool 3 2\\nitem 2\\ngrab 3 2\\n"
            "rub 220 790 170 420 30\\nrub 420 790 470 420 30\\nup\\nenter DecorateScene\\n"
            "wait 1\\nenter MakeUpScene\\nwait 1\\npage 13\\nwait 1' | "
            "SALON_DRAW_WHOLE=%d playtest --frame %dx%d --hashes %d.hashes - >/dev/null",
            whole, static_cast<int>(frame.width), static_cast<int>(frame.height), whole);
    };
    const TemporaryFolder folder;
    const auto [status, output] =
        runProgramsIn(folder.getPath(), playtest(0) + " & " + playtest(1) +
                                            " && wait $! && diff 0.hashes 1.hashes; "
                                            "grep -c MakeUpScene 0.hashes");
    EXPECT_EQ(status, 0);
    // Nothing but the count of frames at the make-up station.
    EXPECT_THAT(output, testing::MatchesRegex("[0-9]+\n")) << output;
    EXPECT_GT(std::atoi(output.c_str()), 100);
}

ON_EVERY_FRAME(DrawnWholeTest);

}  // namespace
