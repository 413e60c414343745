#include <cmath>
#include <set>
#include <thread>

#include "engine/files/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/RenderTexture.h"
#include "tests/support/EngineTest.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace engine;

namespace {

class RenderTest : public EngineTest {
protected:
    /// 200 by 200 and transparent, but for a red block at the top left and a green one at the
    /// bottom right.
    Sprite* corners(Vec2 position) {
        Image image(200, 200);
        for (int row = 0; row < 40; ++row) {
            std::ranges::fill(image.getPixels().subspan(row * 200, 40), kRed);
            std::ranges::fill(image.getPixels().subspan((row + 160) * 200 + 160, 40), kGreen);
        }
        writePicture("corners.png", image);
        Sprite* sprite = Sprite::create("corners.png");
        sprite->setPosition(position);
        return sprite;
    }

    static Rgba shade(int index) { return {10, 20, static_cast<std::uint8_t>(index), 255}; }

    /// Pictures of one colour each, told apart by their blue.
    std::vector<std::string> writeShades(const std::string& stem, int count, int width,
                                         int height) {
        std::vector<std::string> names;
        for (int index = 0; index < count; ++index) {
            names.push_back(format("%s_%d.png", stem.c_str(), index));
            writePicture(names.back(), width, height, shade(index));
        }
        return names;
    }

    /// That every `step`th of those pictures shows its colour, and that nothing was reported.
    void expectShades(const std::vector<std::string>& names, int step) {
        for (std::size_t index = 0; index < names.size(); index += step) {
            Sprite* sprite = show(Sprite::create(names[index]));
            ASSERT_NE(sprite, nullptr);
            sprite->setPosition({300, 300});
            EXPECT_EQ(pixelAt({300, 300}), shade(static_cast<int>(index)));
            sprite->removeFromParent();
        }
        EXPECT_EQ(missingFiles, std::vector<std::string>{});
    }
};

TEST_F(RenderTest, SpritesAreUprightAndFollowFlipsAndTurns) {
    Sprite* sprite = show(corners({300, 300}));
    EXPECT_EQ(pixelAt({239, 361}), kRed);
    EXPECT_EQ(pixelAt({241, 361}), kBare);
    EXPECT_EQ(pixelAt({380, 220}), kGreen);
    sprite->setFlippedX(true);
    EXPECT_EQ(pixelAt({380, 380}), kRed);
    sprite->setFlippedX(false);
    sprite->setRotation(90);
    EXPECT_EQ(pixelAt({380, 380}), kRed);
    EXPECT_EQ(pixelAt({220, 220}), kGreen);
}

TEST_F(RenderTest, TransparentMarginsAreLeftOut) {
    float area = 0;
    for (const Rect& patch : corners({})->getTexture()->getCoverage().getPatches()) {
        area += patch.size.width * patch.size.height;
    }
    EXPECT_LT(area, 200 * 200 / 4);
}

TEST_F(RenderTest, ASpriteCutToItsPatchesSetsEveryPixelAsDrawnWhole) {
    // Scaled and moved by fractions, so that the quad's edges fall just beside pixel centres and
    // its texture coordinates don't land on texels. At its own size, moved less than the
    // rasteriser's step from a pixel centre, the quad's edge is rounded onto the centre, which a
    // scissor box on that edge would cut off.
    Sprite* sprite = show(corners({}));
    const std::pair<float, float> cases[] = {{1.37f, 0.0f},   {1.37f, 0.002f}, {1.37f, 0.25f},
                                             {1.37f, 0.498f}, {1.37f, 0.5f},   {1.37f, 0.502f},
                                             {1.37f, 0.75f},  {1.0f, 0.0015f}, {1.0f, -0.0015f}};
    for (const auto& [scale, shift] : cases) {
        SCOPED_TRACE(testing::Message() << scale << " " << shift);
        sprite->setScale(scale);
        sprite->setPosition({300.5f + shift, 400.5f - shift});
        const Ref<Image> cut = capture();
        renderer().setDrawsWhole(true);
        const Ref<Image> whole = capture();
        renderer().setDrawsWhole(false);
        EXPECT_TRUE(std::ranges::equal(cut->getPixels(), whole->getPixels()));
    }
}

TEST_F(RenderTest, ATurnedSpriteIsDrawnInBandsAcrossItsPatchesAsIfDrawnWhole) {
    // Turned, and squashed as a swirl in a bowl is, at angles whose sides cross the bands' edges,
    // with texture coordinates that land between texels.
    Sprite* sprite = corners({});
    Node* holder = Node::create();
    holder->addChild(sprite);
    const std::tuple<float, float, float> cases[] = {
        {30, 1, 1}, {45, 1.37f, 1}, {137, 1, 0.25f}, {200, 0.8f, 0.55f}, {-71.5f, 1.3f, 0.4f}};
    for (const auto& [angle, scale, squash] : cases) {
        SCOPED_TRACE(testing::Message() << angle << " " << scale << " " << squash);
        sprite->setRotation(angle);
        sprite->setScale(scale);
        holder->setScale(1, squash);
        holder->setPosition({150.3f, 150.6f});
        const auto draw = [&] {
            RenderTexture* canvas = RenderTexture::create(300, 300);
            renderer().takePixelCount();
            canvas->drawNode(*holder);
            return std::pair{canvas->readImage(), renderer().takePixelCount().total()};
        };
        const auto [cut, drawn] = draw();
        renderer().setDrawsWhole(true);
        const auto [whole, drawnWhole] = draw();
        renderer().setDrawsWhole(false);
        EXPECT_TRUE(std::ranges::equal(cut->getPixels(), whole->getPixels()));
        // The two blocks at opposite corners, not all of the quad between them.
        EXPECT_LT(drawn, 0.6 * drawnWhole);
    }
}

TEST(BandsAcross, BandsNextToEachOtherShareTheirEdgeToTheBit) {
    // A row of pixels whose centre lies on the edge between two bands belongs to one of them only
    // if both find the same edge: a rounding apart, it was left out of both, a line across the
    // mixing station's turning arrows.
    int bandsSeen = 0;
    for (int turn = 0; turn < 90; ++turn) {
        for (const float y : {13.7f, 250.3f, 644.55f, 1517.1f}) {
            const float angle = static_cast<float>(turn) * 0.0713f;
            const Vec2 along{std::cos(angle) * 181.3f, std::sin(angle) * 181.3f};
            const Vec2 across{-std::sin(angle) * 97.9f, std::cos(angle) * 97.9f};
            const Vec2 from{120.35f, y};
            const std::vector<std::array<Vec2, 4>> quads{
                {from, from + along, from + along + across, from + across}};
            const std::vector<Rect> areas = bandsAcross(quads, 8, 16, 2, 1);
            std::set<float> bottoms;
            std::set<float> tops;
            for (const Rect& area : areas) {
                bottoms.insert(area.minY());
                tops.insert(area.maxY());
            }
            ASSERT_FALSE(areas.empty());
            // Each band's top is the next one's bottom, past the margin taken in below and above.
            bottoms.erase(bottoms.begin());
            tops.erase(std::prev(tops.end()));
            EXPECT_EQ(tops, bottoms) << turn << " " << y;
            bandsSeen += static_cast<int>(bottoms.size());
        }
    }
    EXPECT_GT(bandsSeen, 90 * 4 * 8);
}

TEST_F(RenderTest, AWarmUpDrawsNowhereThatIsShownAndWhatItDrewDrawsAsBefore) {
    Sprite* sprite = show(corners({300, 300}));
    const Ref<Image> before = capture();
    // Over all of its target, in the sprite's way and in another.
    renderer().warmUp([&] {
        sprite->render({renderer()});
        renderer().drawQuad({.blend = kBlendReplace},
                            makeQuad({}, {{-1000, -1000}, {3000, 3000}}, {}, kGreen));
    });
    // Nothing changed, so the screen keeps what it showed.
    EXPECT_TRUE(std::ranges::equal(capture()->getPixels(), before->getPixels()));
    renderer().forgetScreen();
    EXPECT_TRUE(std::ranges::equal(capture()->getPixels(), before->getPixels()));
}

TEST_F(RenderTest, APictureWithNothingToShowKeepsItsSizeButNoTexels) {
    Image clear(300, 100);
    writePicture("clear.png", clear);
    clear.getPixels().back() = {0, 0, 0, 1};
    writePicture("faint.png", clear);
    const Ref<Texture> empty = textures().load("clear.png");
    EXPECT_EQ(empty->getSize(), (Size{300, 100}));
    EXPECT_EQ(empty->getStoredBytes(), sizeof(Rgba));
    EXPECT_EQ(textures().load("faint.png")->getStoredBytes(), 300 * 100 * sizeof(Rgba));
}

TEST_F(RenderTest, OpacityCascadesExceptThroughColourLayersAndGlobalZComesOnTop) {
    Node* group = show(Node::create());
    group->setOpacity(128);
    ColorLayer* clear = ColorLayer::create({});
    group->addChild(clear);
    ColorLayer* red = ColorLayer::create(kRed);
    clear->addChild(red);
    EXPECT_TRUE(isNear(pixelAt({5, 5}), {128, 0, 0, 255}));

    show(ColorLayer::create(kBlue), std::numeric_limits<int>::max());
    EXPECT_EQ(pixelAt({5, 5}), kBlue);
    red->setGlobalZ(1);
    EXPECT_TRUE(isNear(pixelAt({5, 5}), {128, 0, 127, 255}));
}

TEST_F(RenderTest, StencilsClipAndNest) {
    ClippingNode* outer = show(ClippingNode::create());
    outer->setStencil(corners({100, 100}));
    outer->setAlphaThreshold(0.5f);
    ClippingNode* inner = ClippingNode::create();
    inner->setStencil(ColorLayer::create(kRed, {100, 200}));
    inner->setInverted(true);
    inner->addChild(ColorLayer::create(kBlue));
    outer->addChild(inner);

    EXPECT_EQ(pixelAt({180, 20}), kBlue);
    EXPECT_EQ(pixelAt({20, 180}), kBare);
    EXPECT_EQ(pixelAt({150, 100}), kBare);
}

TEST_F(RenderTest, AClippedNodesChildrenAreDrawnOnlyInTheBoxRoundItsStencilButAsIfDrawnWhole) {
    // Moved and scaled by fractions, the shape's edges fall between pixel centres.
    ClippingNode* clip = ClippingNode::create();
    Sprite* stencil = corners({300.37f, 400.61f});
    stencil->setScale(1.29f);
    clip->setStencil(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(ColorLayer::create(kBlue, {640, 960}));
    const auto drawn = [&](bool whole) {
        RenderTexture* canvas = RenderTexture::create(640, 960, true);
        renderer().setDrawsWhole(whole);
        renderer().takePixelCount();
        canvas->drawNode(*clip);
        renderer().setDrawsWhole(false);
        return std::pair{canvas->readImage(), renderer().takePixelCount().total()};
    };
    const auto [cut, cutPixels] = drawn(false);
    const auto [whole, wholePixels] = drawn(true);
    EXPECT_TRUE(std::ranges::equal(cut->getPixels(), whole->getPixels()));
    // The reference draws the children over all of the picture; the box round the corners is
    // about 260 pixels square, but the children are drawn only on the shape's two patches, each
    // of 64 texels square scaled by 1.29 and a few pixels more, as the shape itself is.
    EXPECT_GT(wholePixels - cutPixels, 640 * 960 - 2 * 260 * 260);
    EXPECT_LT(cutPixels, 2 * 2 * 90 * 90);
}

TEST_F(RenderTest, ThePixelCountKeepsToTheTargetAndTheClipAndTellsBlendedFromOpaque) {
    RenderTexture* canvas = RenderTexture::create(100, 100);
    renderer().takePixelCount();
    canvas->paint([](Renderer& renderer) {
        const auto square = [](const Rect& area) {
            return makeQuad({}, area, {}, premultiplied(kWhite, 1));
        };
        // A quarter of it lies on the target.
        renderer.drawQuad({}, square({-50, -50, 100, 100}));
        renderer.clipToRect({0, 0, 30, 100}, [&] {
            renderer.drawQuad({.blend = kBlendReplace}, square({10, 10, 40, 40}));
        });
        // All of the target but the corner beyond x + y = 150, whose legs are 50.
        const Vertex corners[] = {{{0, 0}}, {{150, 0}}, {{0, 150}}};
        constexpr std::uint16_t kOneTriangle[] = {0, 1, 2};
        renderer.drawTriangles({}, corners, kOneTriangle);
    });
    const PixelCount drawn = renderer().takePixelCount();
    EXPECT_NEAR(drawn.blended, 50 * 50 + 100 * 100 - 50 * 50 / 2, 0.01);
    EXPECT_NEAR(drawn.opaque, 20 * 40, 0.01);
    EXPECT_EQ(renderer().takePixelCount().total(), 0);

    // Children of a clipping node are rasterised only round the stencil, a pixel more each side.
    canvas = RenderTexture::create(100, 100, true);
    ClippingNode* clip = ClippingNode::create();
    clip->setStencil(ColorLayer::create(kRed, {20, 20}));
    clip->addChild(ColorLayer::create(kBlue, {100, 100}));
    canvas->drawNode(*clip);
    EXPECT_NEAR(renderer().takePixelCount().blended, 20 * 20 + 21 * 21, 0.01);

    // The screen's points are not its pixels.
    show(ColorLayer::create(kRed));
    pixelAt({});
    EXPECT_NEAR(renderer().takePixelCount().blended, 640 * 960, 0.01);
}

TEST_F(RenderTest, AFrameDrawnOnlyWhereItChangedIsTheFrameDrawnWhole) {
    show(ColorLayer::create({40, 60, 80, 255}));
    Sprite* moving = show(corners({200, 300}));
    RenderTexture* canvas = show(RenderTexture::create(100, 100));
    canvas->setPosition({450, 700});
    // All of it is drawn on already, so that painting changes no more than the pixels.
    canvas->clear({20, 20, 20, 255});
    ClippingNode* clip = show(ClippingNode::create());
    Node* stencil = ColorLayer::create(kRed, {60, 60});
    clip->setStencil(stencil);
    clip->addChild(ColorLayer::create({0, 0, 128, 128}));
    ColorLayer* veil = show(ColorLayer::create(premultiplied(kBlack, 1)));
    veil->setOpacity(0);

    struct Change {
        const char* what;
        std::function<void()> make;
        /// At most, in screens, with the kept picture shown.
        double drawn;
    };
    const Change changes[] = {
        {"nothing", [] {}, 1},
        {"a sprite moves",
         [&] {
             moving->setPosition({230, 310});
         },
         1.3},
        {"a picture is painted where it stands",
         [&] {
             canvas->paint([](Renderer& renderer) {
                 renderer.drawQuad({}, makeQuad({}, {10, 10, 20, 20}, {}, kGreen));
             });
         },
         1.1},
        {"a stencil moves",
         [&] {
             stencil->setPosition({300, 100});
         },
         1.1},
        {"a sprite goes", [&] { moving->setVisible(false); }, 1.3},
        {"a veil darkens everything", [&] { veil->setOpacity(100); }, 6},
    };
    // The first frame is drawn on the window; the second keeps its picture.
    capture();
    capture();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        renderer().takePixelCount();
        const Ref<Image> tracked = capture();
        EXPECT_LE(renderer().takePixelCount().total(), change.drawn * 640 * 960);
        renderer().forgetScreen();
        const Ref<Image> whole = capture();
        EXPECT_TRUE(std::ranges::equal(tracked->getPixels(), whole->getPixels()));
    }
}

TEST_F(RenderTest, AFadeDrawsTheIncomingSceneAheadAndShowsItAsIfDrawnWhole) {
    const Rect viewport{{}, director().getVisibleSize()};
    const double screen = viewport.size.width * viewport.size.height;
    show(ColorLayer::create({90, 30, 30, 255}));
    for (const bool keepsPixels : {false, true}) {
        SCOPED_TRACE(keepsPixels ? "on a window that keeps its pixels" : "into a kept picture");
        const auto shoot = [&] {
            director().draw(viewport, keepsPixels);
            return renderer().readPixels({viewport.size, viewport});
        };
        // Drawn whole, the incoming scene costs four screens; a sprite in it moves all along.
        Scene* incoming = Scene::create();
        for (int layer = 0; layer < 4; ++layer) {
            incoming->addChild(ColorLayer::create({20, 40, 60, 100}));
        }
        Sprite* moving = corners({100, 60});
        incoming->addChild(moving);
        // The first frame on a window is drawn whole.
        shoot();
        director().replaceScene(FadeTransition::create(1, incoming));
        // A frame drawn whole makes the kept picture anew, so only the first frames of the fade's
        // sixty, which show the outgoing scene, and the one after it are compared with one.
        double most = 0;
        int frames = 0;
        bool fading = true;
        while (fading) {
            step();
            moving->setPosition(moving->getPosition() + Vec2{4, 12});
            renderer().takePixelCount();
            const Ref<Image> tracked = shoot();
            most = std::max(most, renderer().takePixelCount().total() / screen);
            fading = dynamic_cast<FadeTransition*>(director().getRunningScene()) != nullptr;
            if (frames++ < 25 || !fading) {
                renderer().forgetScreen();
                EXPECT_TRUE(std::ranges::equal(tracked->getPixels(), shoot()->getPixels()))
                    << "frame " << frames;
            }
        }
        EXPECT_GT(frames, 50);
        // The kept picture and the veil, what moves, and a band of the incoming scene.
        EXPECT_LT(most, 2.8);
    }
}

TEST_F(RenderTest, AMountedNodeIsCapturedWhereItStandsInItsHostsParent) {
    Node* bone = Node::create();
    bone->setPosition({100, 0});
    bone->mount(corners({0, 100}));
    RenderTexture* canvas = show(RenderTexture::create(256, 256));
    canvas->setPosition({128, 128});
    canvas->drawNode(*bone->getMounted());

    EXPECT_EQ(pixelAt({20, 180}), kRed);
    ASSERT_TRUE(canvas->saveToFile("saved.png"));
    const Ref<Image> saved = Image::load(files().getWritablePath() + "saved.png");
    EXPECT_EQ(saved->getPixel(20, 256 - 180), kRed);
    EXPECT_EQ(saved->getPixel(180, 256 - 20), kGreen);
    EXPECT_EQ(saved->getPixel(100, 100), Rgba{});
}

TEST_F(RenderTest, ACroppedPictureIsSmallerAndDrawsTheSameDownToAnEighth) {
    struct Case {
        Size whole;
        bool drawn;
        bool shrinksSmoothly;
        Size cropped;
    };
    // Drawn, the corners reach from 86 left of the middle to 114 right, and from 106 below to 94
    // above; with the border, in whole cells and in powers of two, that is 256 both ways. Nothing
    // drawn keeps two cells; a side that is not a power of two is kept whole.
    const Case cases[] = {
        {{512, 512}, true, true, {256, 256}},  {{512, 512}, true, false, {256, 256}},
        {{1024, 512}, true, true, {256, 256}}, {{512, 512}, false, true, {64, 64}},
        {{300, 512}, true, false, {300, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.whole.width << "x" << c.whole.height);
        RenderTexture* whole = RenderTexture::create(static_cast<int>(c.whole.width),
                                                     static_cast<int>(c.whole.height));
        if (c.drawn) whole->drawNode(*corners(c.whole.centre() + Vec2{14, -6}));
        Sprite* cropped = whole->createCroppedSprite(c.shrinksSmoothly);
        ASSERT_NE(cropped, nullptr);
        EXPECT_EQ(cropped->getTexture()->getSize(), c.cropped);
        EXPECT_EQ(cropped->getContentSize(), c.whole);
        // Patches of its own would put seams elsewhere, where filtering rounds differently.
        const std::vector<Rect>& patches = whole->getTexture()->getCoverage().getPatches();
        std::vector<Rect> moved = cropped->getTexture()->getCoverage().getPatches();
        ASSERT_EQ(moved.size(), patches.size());
        if (!moved.empty()) {
            const Vec2 cut = patches.front().origin - moved.front().origin;
            for (Rect& patch : moved) patch.origin += cut;
        }
        EXPECT_EQ(moved, patches);

        // The picture kept whole, as the reference drawn whole keeps it.
        renderer().setDrawsWhole(true);
        Sprite* kept = whole->createCroppedSprite(c.shrinksSmoothly);
        renderer().setDrawsWhole(false);
        ASSERT_EQ(kept->getTexture(), whole->getTexture());
        // Shrunk to where each level of mipmaps that the border covers is sampled, moved by
        // fractions and turned, where texture coordinates that round differently would show.
        for (const float scale : {1.3f, 0.7f, 0.31f, 0.185f, 0.126f}) {
            SCOPED_TRACE(scale);
            const auto picture = [&](Sprite* sprite, float turn) {
                RenderTexture* screen = RenderTexture::create(400, 400);
                sprite->setPosition({203.3f, 190.6f});
                sprite->setScale(scale);
                sprite->setRotation(turn);
                screen->drawNode(*sprite);
                return screen->readImage();
            };
            for (const float turn : {0.0f, 7.0f}) {
                EXPECT_TRUE(std::ranges::equal(picture(cropped, turn)->getPixels(),
                                               picture(kept, turn)->getPixels()));
            }
        }
    }
}

TEST_F(RenderTest, ACropDrawnIntoAPartFirstIsTheCropOfTheWholeAndLetsGoOfItsPictures) {
    const Size whole{1024, 1024};
    const auto readBack = [](Sprite* sprite) {
        const Size size = sprite->getContentSize();
        RenderTexture* picture =
            RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        sprite->setPosition(sprite->getAnchorInPoints());
        picture->drawNode(*sprite);
        return picture->readImage();
    };
    // From the middle: within the middle half both ways, past it to the right, past it below and
    // past it both ways, larger than half of it; and nothing drawn.
    const struct {
        std::optional<Vec2> shift;
        float scale;
        Size cropped;
    } cases[] = {{Vec2{10, -20}, 1, {256, 256}},   {Vec2{250, 0}, 1, {256, 256}},
                 {Vec2{0, -300}, 1, {256, 256}},   {Vec2{-300, 300}, 1, {256, 256}},
                 {Vec2{0, 0}, 2.8f, {1024, 1024}}, {std::nullopt, 1, {64, 64}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cropped.width << "x" << c.cropped.height);
        const auto draw = [&](RenderTexture& picture, const Transform& toPicture) {
            if (!c.shift) return;
            Sprite* sprite = corners(whole.centre() + *c.shift);
            sprite->setScale(c.scale);
            picture.drawNode(*sprite, toPicture);
        };
        Ref<RenderTexture> all = RenderTexture::createOwned(1024, 1024);
        draw(*all, {});
        const Weak<Texture> allPicture = all->getTexture();
        Sprite* expected = all->createCroppedSprite(true);
        Sprite* actual = RenderTexture::drawCropped(whole, true, draw);
        ASSERT_TRUE(expected && actual);
        EXPECT_EQ(actual->getTexture()->getSize(), c.cropped);
        EXPECT_EQ(expected->getTexture()->getSize(), c.cropped);
        EXPECT_TRUE(actual->getTexture()->isMipmapped());
        EXPECT_TRUE(
            std::ranges::equal(readBack(actual)->getPixels(), readBack(expected)->getPixels()));
        // Only the crop stays; the picture it was cut from goes with its holder, not with the step.
        const bool cut = expected->getTexture() != all->getTexture();
        all = nullptr;
        EXPECT_EQ(allPicture.get() == nullptr, cut);
    }
}

TEST_F(RenderTest, TheCacheKnowsAFileUnderAnyNameAndDropsOnlyWhatIsUnused) {
    files().setSearchPaths({"first", "second"});
    writePicture("first/a.png", 1, 1, kRed);
    writePicture("second/a.png", 2, 2, kRed);
    const Ref<Texture> held = textures().load("a.png");
    EXPECT_EQ(textures().load("first/a.png"), held);
    EXPECT_NE(textures().load("second/a.png"), held);
    textures().dropUnused();
    EXPECT_EQ(textures().getCount(), 1u);
}

TEST_F(RenderTest, APictureDrawnFromGoesBackWhenReleasedThoughTheDrawingWasStillUnderWay) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "counts what the C library's allocator has handed out";
#else
    const auto allocated = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    constexpr int kSide = 1024;
    const Ref<RenderTexture> canvas = RenderTexture::create(2 * kSide, 2 * kSide);
    // Many blended layers over a large canvas keep the drawing busy well after they are given;
    // then another pass draws something else, which lets go of the picture.
    const auto layers = [&](Texture* picture, int count) {
        canvas->paint([&](Renderer& renderer) {
            for (int layer = 0; layer < count; ++layer) {
                renderer.drawQuad({picture}, makeQuad({}, {{}, {2.0f * kSide, 2.0f * kSide}},
                                                      {0, 0, 1, 1}, premultiplied(kWhite, 0.5f)));
            }
        });
    };
    const Ref<Texture> other = make<Texture>(Image(1, 1, kGreen));
    // The same kinds of draw once before, so that what the renderer keeps for them is counted.
    layers(make<Texture>(Image(kSide, kSide, kRed)), 1);
    layers(other, 1);
    renderer().finish();
    const double before = allocated();
    layers(make<Texture>(Image(kSide, kSide, kRed)), 400);
    layers(other, 1);
    EXPECT_LT(allocated() - before, kSide * kSide * sizeof(Rgba) / 2.0);
#endif
}

TEST_F(RenderTest, BadPicturesAndShadersGiveNullAndOneLogLine) {
    corners({});
    const std::string whole = *files().read("corners.png");
    writeFile("empty.png", "");
    writeFile("short.png", whole.substr(0, whole.size() / 2));
    writeFile("noise.jpg", "\xff\xd8 and then nonsense");
    // The last byte of the pixels' data changed, in the sum that ends it: the inflated pixels are
    // as they were, but the chunk's checksum no longer holds.
    std::string flipped = whole;
    const std::size_t data = flipped.find("IDAT") + 4;
    std::uint32_t length = 0;
    for (std::size_t at = data - 8; at < data - 4; ++at) {
        length = length << 8 | static_cast<std::uint8_t>(flipped[at]);
    }
    flipped[data + length - 1] ^= 0x10;
    writeFile("flipped.png", flipped);
    const std::vector<std::string> names{"absent.png", "empty.png", "short.png", "noise.jpg",
                                         "flipped.png"};
    for (const std::string& name : names) EXPECT_EQ(Sprite::create(name), nullptr) << name;
    EXPECT_EQ(missingFiles, names);

    EXPECT_EQ(shaders().build(kStandardVertexShader, "nonsense"), nullptr);
    EXPECT_EQ(countLogged("Cannot compile"), 1);
}

/// The picture drawn alone into a texture of its own.
Ref<Image> drawnAlone(Texture* texture) {
    RenderTexture* screen = RenderTexture::create(220, 220);
    Sprite* sprite = Sprite::create(SpriteFrame::of(texture));
    sprite->setPosition({110, 110});
    screen->drawNode(*sprite);
    return screen->readImage();
}

/// That a texture from the cache is in every way what reading its file alone makes.
void expectSameAsLoadedAlone(Texture* cached, const std::string& name) {
    const Ref<Texture> alone = Texture::load(name);
    ASSERT_NE(cached, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(cached->getSize(), alone->getSize());
    EXPECT_EQ(cached->isOpaque(), alone->isOpaque());
    EXPECT_EQ(cached->getStoredBytes(), alone->getStoredBytes());
    EXPECT_EQ(cached->getCoverage().getPatches(), alone->getCoverage().getPatches());
    EXPECT_EQ(cached->getCoverage().getOpaquePatches(), alone->getCoverage().getOpaquePatches());
    EXPECT_TRUE(
        std::ranges::equal(drawnAlone(cached)->getPixels(), drawnAlone(alone)->getPixels()));
}

TEST_F(RenderTest, APicturePreparedAheadLoadsAndFailsJustAsItWouldHave) {
    corners({});
    const std::string whole = *files().read("corners.png");
    writePicture("opaque.png", 70, 50, kBlue);
    writePicture("clear.png", 90, 40, {});
    writeFile("empty.png", "");
    writeFile("short.png", whole.substr(0, whole.size() / 2));
    writeFile("noise.jpg", "\xff\xd8 and then nonsense");
    const std::vector<std::string> bad{"absent.png", "empty.png", "short.png", "noise.jpg"};
    const std::vector<std::string> good{"corners.png", "opaque.png", "clear.png"};
    std::vector<std::string> names = good;
    names.insert(names.end(), bad.begin(), bad.end());
    missingFiles.clear();
    textures().prepare(names);
    EXPECT_EQ(missingFiles, std::vector<std::string>{});

    // What is reported, and when, is as it was without preparing.
    for (const std::string& name : bad) EXPECT_EQ(textures().load(name), nullptr) << name;
    EXPECT_EQ(missingFiles, bad);
    EXPECT_EQ(textures().load("short.png"), nullptr);
    EXPECT_EQ(std::ranges::count(missingFiles, "short.png"), 2);

    for (const std::string& name : good) {
        SCOPED_TRACE(name);
        expectSameAsLoadedAlone(textures().load(name), name);
    }
}

TEST_F(RenderTest, APictureLoadedInABatchHasItsSizeAtOnceAndItsPixelsBeforeAnythingIsDrawn) {
    corners({});
    const std::string whole = *files().read("corners.png");
    // None of them loaded before.
    writeFile("batched.png", whole);
    writePicture("opaque.png", 70, 50, kBlue);
    writePicture("clear.png", 90, 40, {});
    writeFile("short.png", whole.substr(0, whole.size() / 2));
    const std::vector<std::string> good{"batched.png", "opaque.png", "clear.png"};
    missingFiles.clear();
    std::vector<Texture*> batched;
    Ref<Image> drawnInBatch;
    {
        const TextureCache::Batch batch;
        EXPECT_EQ(textures().load("absent.png"), nullptr);
        for (const std::string& name : good) batched.push_back(textures().load(name));
        // Its header holds, so it is only found damaged once its pixels are read.
        EXPECT_NE(textures().load("short.png"), nullptr);
        EXPECT_EQ(missingFiles, std::vector<std::string>{"absent.png"});
        EXPECT_EQ(batched[0]->getSize(), Texture::load("batched.png")->getSize());
        drawnInBatch = drawnAlone(batched[0]);
    }
    EXPECT_EQ(missingFiles, (std::vector<std::string>{"absent.png", "short.png"}));
    EXPECT_EQ(textures().load("short.png"), nullptr);
    EXPECT_EQ(std::ranges::count(missingFiles, "short.png"), 2);

    EXPECT_TRUE(std::ranges::equal(drawnInBatch->getPixels(),
                                   drawnAlone(Texture::load("batched.png"))->getPixels()));
    for (std::size_t index = 0; index < good.size(); ++index) {
        SCOPED_TRACE(good[index]);
        EXPECT_EQ(textures().load(good[index]), batched[index]);
        expectSameAsLoadedAlone(batched[index], good[index]);
    }
}

TEST_F(RenderTest, APictureMadeAheadIsWhatLoadingItGivesWithoutDecodingItAgain) {
    const std::vector<std::string> names = writeShades("ahead", 6, 300, 200);
    textures().prepare(names);
    // One to a call at the most, as the loading screen makes them, once each is decoded.
    const std::size_t before = textures().getCount();
    for (std::size_t held = before;; std::this_thread::yield()) {
        const bool more = textures().makePrepared(1);
        EXPECT_LE(textures().getCount(), held + 1);
        held = textures().getCount();
        if (!more) break;
    }
    EXPECT_EQ(textures().getCount(), before + names.size());
    // Were they read again, they would show what the files hold now.
    for (const std::string& name : names) writePicture(name, 300, 200, kRed);
    missingFiles.clear();
    const TextureCache::Batch batch;
    expectShades(names, 1);
}

TEST_F(RenderTest, ABatchThatPutsItsPicturesInLaterLosesNoneToWhatIsDroppedMeanwhile) {
    const std::vector<std::string> names = writeShades("later", 8, 600, 600);
    // Half of them named ahead, as the launch names the loading screen's, half read as they load.
    textures().prepare({names.begin(), names.begin() + 4});
    std::vector<Ref<Texture>> loaded;
    {
        const TextureCache::Batch batch(TextureCache::Batch::End::PutsInLater);
        for (const std::string& name : names) loaded.emplace_back(textures().load(name));
    }
    for (const Ref<Texture>& texture : loaded) EXPECT_EQ(texture->getSize(), (Size{600, 600}));
    // As the step that starts the first scene does.
    textures().dropUnused();
    wait(0.5f);
    textures().dropUnused();
    expectShades(names, 1);
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(textures().load(names[index]), loaded[index]);
    }
}

TEST_F(RenderTest, PreparedPicturesCanBeDroppedOrStoppedWhileTheyAreDecoded) {
    const std::vector<std::string> names = writeShades("large", 12, 600, 600);
    textures().prepare(names);
    textures().dropUnused();
    textures().prepare(names);
    textures().clear();
    textures().prepare(names);
    expectShades(names, 5);
}

}  // namespace
