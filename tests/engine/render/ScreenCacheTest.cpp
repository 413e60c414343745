#include <array>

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

/// Frames of still layers under a square that moves, each compared with the same frame drawn whole
/// elsewhere, so that the screen is never forgotten.
class StillLayersTest : public ScreenCacheTest {
protected:
    void SetUp() override {
        ScreenCacheTest::SetUp();
        const Rect whole = viewport();
        reference_ = std::make_unique<Framebuffer>(static_cast<int>(whole.size.width),
                                                   static_cast<int>(whole.size.height), true);
    }
    void TearDown() override {
        reference_.reset();
        ScreenCacheTest::TearDown();
    }

    Ref<Image> drawnWhole(const Renderer::Drawing& drawing) {
        RenderTarget target = reference_->getTarget();
        target.size = viewport().size;
        target.upsideDown = Batcher::drawsUpsideDown();
        renderer().drawInto(target, [&] {
            renderer().clear(premultiplied(kBlack, 1));
            drawing();
        });
        Ref<Image> picture = renderer().readPixels(target);
        if (target.upsideDown) picture->flipVertically();
        return picture;
    }

    /// Draws the frame where it changed, checks it against the frame drawn whole, and answers the
    /// screens drawn, less the kept picture shown on a window that doesn't keep its pixels.
    double drawnAsIfWhole(const Renderer::Drawing& drawing, bool keepsPixels) {
        renderer().takePixelCount();
        const Ref<Image> tracked = shoot(drawing, keepsPixels);
        const double drawn =
            renderer().takePixelCount().total() / areaOf(viewport()) - (keepsPixels ? 0 : 1);
        EXPECT_TRUE(std::ranges::equal(tracked->getPixels(), drawnWhole(drawing)->getPixels()));
        return drawn;
    }

    /// Three screens of still layers, none opaque enough to hide the rest.
    std::function<void()> stillLayers() const {
        return [this] {
            square(viewport(), room_);
            square(viewport(), {40, 0, 0, 120});
            square(viewport(), {0, 40, 0, 120});
        };
    }

    std::unique_ptr<Framebuffer> reference_;
    Rgba room_{30, 60, 90, 255};
};

TEST_F(StillLayersTest, AreCopiedWhereTheyAreAndDrawnOnlyWhereTheyWereNot) {
    const double damage = 60.0 * 50 / areaOf(viewport());
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        room_ = {30, 60, 90, 255};
        // A translucent square that goes to and fro over the still layers, whose edges cross the
        // squares the picture is drawn in.
        const auto frame = [&](int step) {
            const float x = 100 + 10 * static_cast<float>(std::abs((step + 6) % 12 - 6));
            return [this, x] {
                stillLayers()();
                square({x, 300, 50, 50}, {120, 0, 0, 160});
            };
        };
        shoot(frame(0), keepsPixels);
        double most = 0;
        double settled = 0;
        for (int step = 1; step <= 40; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            // Now and then the room under everything changes, and the picture with it.
            if (step == 20) room_ = {90, 60, 30, 255};
            const double drawn = drawnAsIfWhole(frame(step), keepsPixels);
            // Drawn whole: the first frame on another kind of window, the room's change, and the
            // frame after it, since the change was drawn on the window.
            if (step > 1 && step != 20 && step != 21) most = std::max(most, drawn);
            if (step > 37) settled = std::max(settled, drawn);
        }
        // No frame draws the still layers over all of the screen, three screens.
        EXPECT_LT(most, 16 * damage);
        // Once the square has been to and fro, each frame copies them into its damage, 60 by 50
        // points, and draws the square there, not the layers again.
        EXPECT_LT(settled, 2.5 * damage);
    }
}

TEST_F(StillLayersTest, GoOnThroughAChangeAmongThemThatDoesntComeAgainSoon) {
    const double area = areaOf(viewport());
    // The square where it was, 52 by 52 pixels, copied, and where it is drawn.
    const double settled = (52 * 52 + 50 * 50) / area;
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        Rgba mark{0, 0, 200, 255};
        // A mark among the still layers, away from a square that goes to and fro over them.
        const auto frame = [&](int step) {
            const float x = 100 + 10 * static_cast<float>(std::abs((step + 6) % 12 - 6));
            return [this, x, &mark] {
                square(viewport(), room_);
                square({500, 700, 40, 40}, mark);
                square(viewport(), {40, 0, 0, 120});
                square(viewport(), {0, 40, 0, 120});
                square({x, 300, 50, 50}, {120, 0, 0, 160});
            };
        };
        shoot(frame(0), keepsPixels);
        double changing = 0;
        double afterChange = 0;
        double changingOften = 0;
        for (int step = 1; step <= 60; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            // Once the mark changes, and later it changes in every frame.
            if (step == 20 || step >= 36) mark = {0, static_cast<std::uint8_t>(4 * step), 200, 255};
            const double drawn = drawnAsIfWhole(frame(step), keepsPixels);
            if (step == 20) changing = drawn;
            if (step > 20 && step < 36) afterChange = std::max(afterChange, drawn);
            if (step > 50) changingOften = std::max(changingOften, drawn);
        }
        // The picture is drawn anew in the six squares of the mark, four layers deep, and the
        // frames after it draw only the square: dropped, the picture would not be there for them.
        EXPECT_LT(changing, 4 * 6 * 32 * 32 / area + 1.2 * settled);
        EXPECT_LT(afterChange, 1.2 * settled);
        // A mark that changes in every frame is left out of the picture, not drawn into it anew
        // in every frame: the layers over it are drawn over the mark, 42 by 42 pixels, and the
        // square, 60 by 52, with the picture copied under them.
        EXPECT_LT(changingOften, 4 * (42 * 42 + 60 * 52) / area);
    }
}

TEST_F(StillLayersTest, AreNotCopiedWhereWhatLiesOverThemSetsThePixelsRegardless) {
    const double damage = 112.0 * 102 / areaOf(viewport());
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        // An opaque square, as large as a tool, that goes to and fro over them.
        const auto frame = [&](float x) {
            return [this, x] {
                stillLayers()();
                square({x, 300, 100, 100}, kRed);
            };
        };
        shoot(frame(100), keepsPixels);
        double settled = 0;
        for (int step = 0; step <= 30; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            const float x = 100 + 10 * static_cast<float>(std::abs((step + 3) % 6 - 3));
            const double drawn = drawnAsIfWhole(frame(x), keepsPixels);
            if (step > 20) settled = std::max(settled, drawn);
        }
        // The damage is the square where it is now and the strip that it left, and the picture
        // is copied only into the strip.
        EXPECT_LT(settled, 1.3 * damage);
    }
}

TEST_F(StillLayersTest, AreCopiedOnlyWhereWhatLiesOverThemReachedBefore) {
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        // Two translucent squares corner to corner, which move together: their damage is one
        // rectangle round both, twice the area that they cover.
        const auto pair = [&](float x) {
            return [this, x] {
                stillLayers()();
                square({x, 300, 40, 40}, {120, 0, 0, 160});
                square({x + 40, 340, 40, 40}, {0, 0, 120, 160});
            };
        };
        shoot(pair(100), keepsPixels);
        double settled = 0;
        for (int step = 0; step <= 30; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            const float x = 100 + 4 * static_cast<float>(std::abs((step + 3) % 6 - 3));
            const double drawn = drawnAsIfWhole(pair(x), keepsPixels);
            if (step > 20) settled = std::max(settled, drawn);
        }
        // Each square where it was, 42 by 42 pixels, copied, and where it is drawn over, not all
        // of the rectangle round both, 90 by 82.
        EXPECT_LT(settled, 1.2 * 2 * (42 * 42 + 40 * 40) / areaOf(viewport()));

        // A square that leaps to and fro between two places: where it goes, the kept picture
        // holds the still layers already, and only where it left are they copied.
        const auto leaping = [&](int step) {
            return [this, step] {
                stillLayers()();
                square({step % 2 ? 400.0f : 100.0f, 300, 50, 50}, {120, 0, 0, 160});
            };
        };
        settled = 0;
        for (int step = 0; step <= 12; ++step) {
            SCOPED_TRACE(testing::Message() << "leap " << step);
            const double drawn = drawnAsIfWhole(leaping(step), keepsPixels);
            if (step > 8) settled = std::max(settled, drawn);
        }
        EXPECT_LT(settled, 1.2 * (52 * 52 + 50 * 50) / areaOf(viewport()));

        // Many small squares in one rectangle of damage, each copied over just where it was.
        const auto swarm = [&](float shift) {
            return [this, shift] {
                stillLayers()();
                for (int row = 0; row < 5; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        square({100 + shift + 16.0f * static_cast<float>(column),
                                500 + 16.0f * static_cast<float>(row), 8, 8},
                               {0, 90, 0, 160});
                    }
                }
            };
        };
        settled = 0;
        for (int step = 0; step <= 12; ++step) {
            SCOPED_TRACE(testing::Message() << "swarm " << step);
            const double drawn =
                drawnAsIfWhole(swarm(2.0f * static_cast<float>(step % 2)), keepsPixels);
            if (step > 8) settled = std::max(settled, drawn);
        }
        // Twenty-five squares of 10 by 10 pixels copied and of 8 by 8 drawn, not the 82 by 82
        // round them.
        EXPECT_LT(settled, 1.2 * 25 * (10 * 10 + 8 * 8) / areaOf(viewport()));
    }
}

TEST_F(StillLayersTest, AreCopiedUpToTheRowThatAClipsEdgeLeavesOut) {
    // What moves under an opaque bar is hidden where the bar is: from the row above the clip's
    // lower edge, which lies on a row's centres, as the scissor box rounds it. The still layers
    // are copied up to there, the row on the edge among them.
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        renderer().forgetScreen();
        for (int frame = 0; frame < 8; ++frame) {
            const float left = 100.0f + 7 * static_cast<float>(frame);
            drawnAsIfWhole(
                [&] {
                    stillLayers()();
                    square({left, 90, 30, 20}, kRed);
                    renderer().clipToRect({0, 100.5f, 640, 200},
                                          [&] { square(viewport(), kBlue); });
                },
                keepsPixels);
        }
    }
}

TEST_F(StillLayersTest, HoldWhatStaysStillOverWhatChangesWhereNothingChangesUnderIt) {
    const double area = areaOf(viewport());
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        // A square that moves, a bottle over the still layers that stays where it is, and a
        // spark that moves over the bottle; the square goes under the bottle only from `under` on.
        const auto frame = [&](int step, bool bottle, bool under) {
            const float x = 100 + 10 * static_cast<float>(std::abs((step + 6) % 12 - 6));
            const float spark = 410 + 4 * static_cast<float>(step % 4);
            return [=, this] {
                stillLayers()();
                square({under ? x + 260 : x, 300, 50, 50}, {120, 0, 0, 160});
                if (bottle) square({400, 290, 80, 80}, {0, 0, 120, 160});
                square({spark, 320, 20, 20}, {120, 120, 0, 160});
            };
        };
        const auto settled = [&](bool bottle, bool under) {
            shoot(frame(0, bottle, under), keepsPixels);
            double most = 0;
            for (int step = 1; step <= 40; ++step) {
                SCOPED_TRACE(testing::Message() << "step " << step);
                const double drawn = drawnAsIfWhole(frame(step, bottle, under), keepsPixels);
                if (step > 30) most = std::max(most, drawn);
            }
            return most;
        };
        // Held in the picture, the bottle is drawn in no frame's damage: the spark's, 34 by 22
        // pixels, costs what it costs with no bottle.
        const double without = settled(false, false);
        EXPECT_LT(settled(true, false), without + 0.2 * 34 * 22 / area);
        // Where the square goes under it now and then, every frame is still as drawn whole.
        settled(true, true);
    }
}

}  // namespace

TEST_F(StillLayersTest, AFadeOverThemShowsWhatItWouldHaveWhetherItsPicturesWereMadeAheadOrNot) {
    const Rect whole = viewport();
    // The outgoing scene has still layers under a square that moves; the incoming one clips to a
    // shape, for which the picture that it is drawn ahead into needs a stencil.
    const auto outgoing = [this](int step) {
        stillLayers()();
        square({100 + 10 * static_cast<float>(step % 6), 300, 50, 50}, {120, 0, 0, 160});
    };
    const auto incoming = [whole] {
        square(whole, {20, 40, 60, 255});
        const Rgba white = premultiplied(kWhite, 1);
        const std::array<Vertex, 3> triangle{
            {{{200, 200}, {}, white}, {{350, 200}, {}, white}, {{200, 350}, {}, white}}};
        const std::array<std::uint16_t, 3> corners{0, 1, 2};
        renderer().clipToShape([&] { renderer().drawTriangles({}, triangle, corners); }, 0, false,
                               [whole] { square(whole, kGreen); });
    };
    constexpr int kFadeFrames = 8;
    for (const bool keepsPixels : {false, true}) {
        for (const bool prepared : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (prepared ? "made ahead" : "made as the fade starts")
                         << (keepsPixels ? " on a window that keeps its pixels" : ""));
            renderer().forgetScreen();
            // Long enough for the still layers to be kept in a picture of their own.
            for (int step = 0; step < 12; ++step) shoot([&] { outgoing(step); }, keepsPixels);
            if (prepared) renderer().prepareFade();
            for (int frame = 1; frame <= 2 * kFadeFrames; ++frame) {
                SCOPED_TRACE(testing::Message() << "frame " << frame);
                const float share = static_cast<float>(frame) / kFadeFrames;
                const float veil = share <= 1 ? share : 2 - share;
                drawnAsIfWhole(
                    [&] {
                        // Drawn ahead whole two frames before the middle, as a fade draws it.
                        if (share < 1) {
                            renderer().drawAhead(static_cast<float>(frame) / (kFadeFrames - 2),
                                                 incoming);
                        }
                        if (share < 1) {
                            outgoing(12 + frame);
                        } else {
                            incoming();
                        }
                        renderer().drawVeil({},
                                            makeQuad({}, whole, {}, premultiplied(kWhite, veil)));
                    },
                    keepsPixels);
            }
        }
    }
}
