#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

/// Frames are drawn only for screenshots here, so each is drawn where it differs from the last:
/// into a kept picture that is then shown, or straight on a window that keeps its pixels.
class KeptScreenTest : public GameOnFrameTest {
protected:
    Ref<Image> shoot() {
        const Rect viewport = getViewport();
        director().draw(viewport, windowKeepsPixels_);
        return renderer().readPixels({director().getVisibleSize(), viewport});
    }

    /// The screen drawn only where it changed must be the screen drawn whole. Answers the share of
    /// the pixels that it drew.
    double expectAsIfDrawnWhole(const std::string& play) {
        SCOPED_TRACE(play);
        this->play(play);
        renderer().takePixelCount();
        const Ref<Image> tracked = shoot();
        const double drawn = renderer().takePixelCount().total();
        renderer().forgetScreen();
        const Ref<Image> whole = shoot();
        const auto trackedPixels = tracked->getPixels();
        const auto wholePixels = whole->getPixels();
        long differing = 0;
        for (std::size_t index = 0; index < trackedPixels.size(); ++index) {
            differing += trackedPixels[index] != wholePixels[index];
        }
        EXPECT_EQ(differing, 0);
        return drawn / renderer().takePixelCount().total();
    }

    void expectEveryStationAsIfDrawnWhole() {
        // Glitter painted through a stencil, a decoration put on, the fade to the next station,
        // and make-up painted on the face.
        expectAsIfDrawnWhole("model 2\nenter DecorateScene\nwait 1");
        expectAsIfDrawnWhole("tool 1 1\nitem 2\ngrab 1 1\nrub 180 700 460 700 8");
        expectAsIfDrawnWhole("rub 180 700 460 700 8");
        expectAsIfDrawnWhole("up\ntool 3 1\nitem 2\nwait 1");
        expectAsIfDrawnWhole("grab 2 1\nmove 320 800\nup\nwait 0.5");
        expectAsIfDrawnWhole("tool 3 2\nwait 0.3");
        expectAsIfDrawnWhole("wait 0.3");
        expectAsIfDrawnWhole(
            "until MakeUpScene\ntool 2 2\nitem 2\ngrab 2 2\nrub 220 655 420 655 8");
        // Painting the face changes little of the screen.
        EXPECT_LT(expectAsIfDrawnWhole("rub 220 655 420 655 4"), 0.5);
        EXPECT_LT(expectAsIfDrawnWhole("up\nwait 0.5"), 0.5);
    }

    void expectOnlyTheVeilDrawnAnewInAFade() {
        expectAsIfDrawnWhole("model 2\nenter DecorateScene\nwait 1");
        // Each station stands still under the veil, whose every pixel changes: the kept picture
        // holds the station, and each frame shows it with the veil drawn over it, not the station
        // anew, so no frame draws it whole.
        play("tool 3 2");
        const Size frame = getViewport().size;
        int fading = 0;
        int drawnWhole = 0;
        for (int shot = 0; shot < 300; ++shot) {
            play("wait 0.02");
            // Now and then, the picture must be the one drawn whole.
            if (fading % 16 == 8) expectAsIfDrawnWhole("");
            renderer().takePixelCount();
            shoot();
            const double screens = renderer().takePixelCount().total() / frame.width / frame.height;
            if (!dynamic_cast<FadeTransition*>(director().getRunningScene())) {
                if (fading) break;
                continue;
            }
            ++fading;
            drawnWhole += screens >= 3;
        }
        EXPECT_GT(fading, 40);
        EXPECT_EQ(drawnWhole, 0);
        expectAsIfDrawnWhole("wait 0.02");
    }

    bool windowKeepsPixels_ = false;
};

TEST_P(KeptScreenTest, ShowsEveryStationAsIfDrawnWhole) {
    expectEveryStationAsIfDrawnWhole();
}

TEST_P(KeptScreenTest, DrawsOnlyTheVeilAnewWhileAStationFadesOutAndTheNextIn) {
    expectOnlyTheVeilDrawnAnewInAFade();
}

TEST_P(KeptScreenTest, DrawsOnlyTheVeilAnewInAFadeOnAWindowThatKeepsItsPixels) {
    windowKeepsPixels_ = true;
    expectOnlyTheVeilDrawnAnewInAFade();
}

TEST_P(KeptScreenTest, ShowsEveryStationAsIfDrawnWholeOnAWindowThatKeepsItsPixels) {
    windowKeepsPixels_ = true;
    expectEveryStationAsIfDrawnWhole();
}

ON_EVERY_FRAME(KeptScreenTest);

}  // namespace
