#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

/// Frames drawn straight through the renderer, each compared with the same frame drawn whole.
class ScreenCacheTest : public EngineTest {
protected:
    Rect viewport() const { return {{}, director().getVisibleSize()}; }

    Ref<Image> shoot(const Renderer::Drawing& drawing, bool keepsPixels) {
        RenderTarget screen{viewport().size, viewport()};
        screen.keepsPixels = keepsPixels;
        renderer().drawScreen(screen, [&] {
            renderer().clear(premultiplied(kBlack, 1));
            drawing();
        });
        return renderer().readPixels({viewport().size, viewport()});
    }

    /// Draws the frame where it changed, then whole, and answers the screens that the first drew.
    double expectAsIfDrawnWhole(const Renderer::Drawing& drawing, bool keepsPixels) {
        renderer().takePixelCount();
        const Ref<Image> tracked = shoot(drawing, keepsPixels);
        const double drawn = renderer().takePixelCount().total() / areaOf(viewport());
        renderer().forgetScreen();
        const Ref<Image> whole = shoot(drawing, keepsPixels);
        long differing = 0;
        for (std::size_t index = 0; index < tracked->getPixels().size(); ++index) {
            differing += tracked->getPixels()[index] != whole->getPixels()[index];
        }
        EXPECT_EQ(differing, 0);
        return drawn;
    }

    static void square(const Rect& area, Rgba color, Texture* texture = nullptr) {
        renderer().drawQuad({texture}, makeQuad({}, area, {0, 0, 1, 1}, color));
    }
};

TEST_F(ScreenCacheTest, APassIntoATextureInTheMiddleOfAFrameLeavesItPartlyRecorded) {
    Framebuffer canvas(32, 32, false);
    renderer().drawInto(canvas.getTarget(), [] { renderer().clear(kGreen); });
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        // What is drawn before the pass shows the canvas as it was; inside the clip, the rest
        // shows it as the pass left it, and only there.
        const auto withPass = [&](float right) {
            return [&canvas, right] {
                square({20, 20, 60, 60}, premultiplied(kWhite, 1), canvas.getTexture());
                renderer().clipToRect({0, 0, 400, 960}, [&] {
                    renderer().drawInto(canvas.getTarget(), [] { renderer().clear(kRed); });
                    square({right, 20, 60, 60}, premultiplied(kWhite, 1), canvas.getTexture());
                    square({350, 300, 100, 100}, kBlue);
                });
                renderer().drawInto(canvas.getTarget(), [] { renderer().clear(kGreen); });
            };
        };
        const auto without = [](float right) {
            return [right] {
                square({20, 20, 60, 60}, kGreen);
                square({right, 20, 60, 60}, kBlue);
            };
        };
        const Ref<Image> frame = shoot(withPass(200), keepsPixels);
        const auto at = [&](int x, int y) {
            return frame->getPixel(x, frame->getHeight() - 1 - y);
        };
        EXPECT_EQ(at(50, 50), kGreen);
        EXPECT_EQ(at(230, 50), kRed);
        EXPECT_EQ(at(380, 350), kBlue);
        EXPECT_EQ(at(420, 350), kBare);
        // A frame after one that was only partly recorded can't be compared with it: what it
        // drew after the pass must go, though the recording never saw it.
        expectAsIfDrawnWhole(without(300), keepsPixels);
        expectAsIfDrawnWhole(without(320), keepsPixels);
        expectAsIfDrawnWhole(withPass(100), keepsPixels);
        expectAsIfDrawnWhole(without(300), keepsPixels);
    }
}

TEST_F(ScreenCacheTest, APictureDrawnAheadIsTakenOnlyOnceItIsWhole) {
    const Rect whole = viewport();
    const auto outgoing = [] { square({100, 100, 200, 200}, kRed); };
    const auto incoming = [whole] {
        square(whole, {20, 40, 60, 255});
        square({300, 500, 100, 100}, kGreen);
    };
    for (const bool keepsPixels : {false, true}) {
        for (const float share : {0.3f, 0.6f, 1.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "a share of " << share
                         << (keepsPixels ? " on a window that keeps its pixels" : ""));
            shoot(outgoing, keepsPixels);
            // Two frames draw ahead, as far as the share; the third shows what they drew.
            for (int frame = 1; frame <= 2; ++frame) {
                shoot(
                    [&] {
                        renderer().drawAhead(share * static_cast<float>(frame) / 2, incoming);
                        outgoing();
                    },
                    keepsPixels);
            }
            const double drawn = expectAsIfDrawnWhole(incoming, keepsPixels);
            // Taken whole, the picture drawn ahead is shown as it is; else it is drawn anew.
            EXPECT_EQ(drawn < 1.01, share == 1.0f) << drawn;
        }
    }
}

}  // namespace
