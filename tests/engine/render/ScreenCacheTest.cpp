#include "engine/render/Batcher.h"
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

TEST_F(ScreenCacheTest, WhatStaysStillIsCopiedAndOnlyWhatChangedAndLiesOverItIsDrawn) {
    const Rect whole = viewport();
    Framebuffer reference(static_cast<int>(whole.size.width), static_cast<int>(whole.size.height),
                          true);
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        Rgba room{30, 60, 90, 255};
        // Three screens of still layers, none opaque enough to hide the rest, and a square that
        // moves over them.
        const auto frame = [&](float x) {
            return [&, x] {
                square(whole, room);
                square(whole, {40, 0, 0, 120});
                square(whole, {0, 40, 0, 120});
                square({x, 300, 50, 50}, kRed);
            };
        };
        // Compared with the frame drawn whole elsewhere, so that the screen is never forgotten.
        const auto drawnWhole = [&](const Renderer::Drawing& drawing) {
            RenderTarget target = reference.getTarget();
            target.size = whole.size;
            target.upsideDown = Batcher::drawsUpsideDown();
            renderer().drawInto(target, [&] {
                renderer().clear(premultiplied(kBlack, 1));
                drawing();
            });
            Ref<Image> picture = renderer().readPixels(target);
            if (target.upsideDown) picture->flipVertically();
            return picture;
        };
        shoot(frame(0), keepsPixels);
        double most = 0;
        for (int step = 1; step <= 22; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            // Now and then the room under everything changes.
            if (step == 12) room = {90, 60, 30, 255};
            renderer().takePixelCount();
            const Ref<Image> tracked = shoot(frame(static_cast<float>(step) * 10), keepsPixels);
            // Less the kept picture shown on a window that doesn't keep its pixels.
            const double drawn =
                renderer().takePixelCount().total() / areaOf(whole) - (keepsPixels ? 0 : 1);
            EXPECT_TRUE(
                std::ranges::equal(tracked->getPixels(),
                                   drawnWhole(frame(static_cast<float>(step) * 10))->getPixels()));
            // The still layers are kept once they have stayed still for eight frames, and drawn
            // into their picture in the frame after.
            if ((step > 9 && step < 12) || step > 21) most = std::max(most, drawn);
        }
        // The damage is the square where it was and is, 60 by 50 points; with the still layers
        // kept, each frame copies them there and draws the square, not the layers again.
        EXPECT_LT(most, 2.5 * 60 * 50 / areaOf(whole));
    }
}

}  // namespace
