#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/render/Damage.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

/// A clipping node's children are drawn once in each of at most so many areas that its shape
/// reaches, or else in the box round them.
constexpr std::size_t kMostShapeAreas = 32;

}  // namespace

Renderer::Renderer() {
    const char* whole = std::getenv("SALON_DRAW_WHOLE");
    drawsWhole_ = whole && std::string_view(whole) == "1";
}

Renderer::~Renderer() = default;

void Renderer::start() {
    ready_ = true;
    // Made before anything else is given to the card, since making it waits for the card.
    warmTarget_ = std::make_unique<Framebuffer>(1, 1, false);
    // The window's buffers are new, and the software renderer's threads fault their pages in as
    // they first draw there, all of them at once over the same pages: at 1080x1920 that takes 33
    // to 43 ms with fifteen threads, 5 with four, and it had been in the first frame. Cleared now,
    // they are faulted in while the program goes on starting. The first frame draws all that it
    // shows anyway.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    batcher_.start();
}

void Renderer::shutDown() {
    recorder_.clear();
    still_.drop();
    screen_.clear();
    warmTarget_.reset();
    batcher_.shutDown();
    ready_ = false;
}

void Renderer::drawInto(const RenderTarget& target, const Drawing& drawing) {
    // What the screen has recorded so far may show this target, as it is now. So may what it has
    // drawn ahead, which is then given up.
    if (records()) stopRecording();
    drawPass(target, drawing, true);
}

void Renderer::warmUp(const Drawing& drawing) {
    if (!warmTarget_ || batcher_.isDrawing()) return;
    drawPass(warmTarget_->getTarget(), drawing, false);
}

void Renderer::prepareFade() {
    if (!warmTarget_ || batcher_.isDrawing() || drawsWhole_) return;
    // The still layers' picture, if there is one then, is given back as the veil comes.
    screen_.prepareFade(still_.hasPicture());
    warmUp([&] {
        drawQuad({}, makeQuad({}, {{}, {1, 1}}, {}, premultiplied(kWhite, 0.5f)));
        if (Batcher::copiesFramebuffers()) {
            // The window's pixel, as a fade's first frame copies the window into a picture
            // stored as the window is.
            RenderTarget target = warmTarget_->getTarget();
            target.upsideDown = Batcher::drawsUpsideDown();
            batcher_.copyWindow({{1, 1}, {{}, {1, 1}}}, target);
        }
    });
}

void Renderer::drawPass(const RenderTarget& target, const Drawing& drawing, bool waitsForLast) {
    batcher_.push(target, waitsForLast);
    if (!records()) batcher_.apply();
    drawing();
    drawPutOff();
    batcher_.pop();
}

void Renderer::drawPutOff() {
    for (const auto& [order, postponed] : std::exchange(batcher_.pass().later, {})) postponed();
}

void Renderer::drawScreen(const RenderTarget& screen, const Drawing& drawing) {
    screen_.fit(screen);
    if (drawsWhole_) {
        // Into a picture of the viewport's size, so that nothing reaches the bars.
        drawInto(screen_.getReferenceTarget(screen), drawing);
        batcher_.countChanged({&screen_.getWhole(), 1});
        showPicture(screen, screen_.getReferenceTexture());
        // What the window shows is not the kept picture any longer.
        if (screen.keepsPixels) screen_.forget();
        return;
    }
    const RenderTarget picture = screen_.getPictureTarget(screen);
    recorder_.begin();
    drawInto(picture, drawing);
    const bool recordedAll = recorder_.end();
    // A frame that was only partly recorded is all in the kept picture already.
    if (!recordedAll) {
        batcher_.countChanged({&screen_.getWhole(), 1});
        still_.drop();
    }
    const bool showsKept = !recordedAll || showRecordedFrame(screen, picture);
    screen_.endFrame(recorder_.getRecorded(), recordedAll);
    if (recordedAll && recorder_.drewAhead()) {
        drawAheadPicture(screen);
    } else {
        screen_.dropAhead();
    }
    if (showsKept && !screen.keepsPixels) showPicture(screen, screen_.getKeptTexture());
}

bool Renderer::showRecordedFrame(const RenderTarget& screen, const RenderTarget& picture) {
    if (!recorder_.drewAhead() && screen_.hasAhead()) screen_.takeAhead();
    if (drawUnderVeil(screen, picture)) return false;
    return drawChanges(screen, picture);
}

bool Renderer::drawChanges(const RenderTarget& screen, const RenderTarget& picture) {
    const Rect& whole = screen_.getWhole();
    CommandList& recorded = recorder_.getRecorded();
    // The kept picture holds all but the top of the last frame.
    const bool wasUnderVeil = screen_.holds() == ScreenCache::Holds::UnderVeil;
    screen_.leaveVeil();
    const CommandList& shown = screen_.getShown();
    const std::size_t stillCount = screen_.holds() == ScreenCache::Holds::Unknown ||
                                           !screen_.isCurrent() ||
                                           (screen.keepsPixels && wasUnderVeil)
                                       ? 0
                                       : commonStart(shown, recorded);
    std::vector<Rect> damage =
        screen_.holds() == ScreenCache::Holds::Unknown
            ? std::vector{whole}
            : findDamage(whole, shown, shown.commands.size(), recorded, recorded.commands.size());
    const Vec2 onScreen = screen.keepsPixels ? Vec2{} : screen.viewport.origin;
    if (damage == std::vector{whole}) {
        still_.drop();
        batcher_.countChanged(damage);
        // Drawn on the window at once, the frame costs no more than it would have.
        drawInto(screen, [&] { batcher_.replay(recorded, damage, onScreen); });
        screen_.drewOnWindow();
        return false;
    }
    if (!screen_.isCurrent()) damage = {whole};
    batcher_.countChanged(damage);
    if (screen.keepsPixels && wasUnderVeil) {
        // The window still shows the veil over what the veil's picture holds.
        if (!damage.empty()) {
            drawInto(screen_.getKeptTarget(screen, recorded.anyClips()),
                     [&] { batcher_.replay(recorded, damage, -screen.viewport.origin); });
        }
        drawInto(screen, [&] {
            drawPicture(screen_.getKeptTexture(), screen.size, Batcher::drawsUpsideDown());
        });
    } else if (!damage.empty()) {
        drawDamage(screen, picture, damage, stillCount);
    }
    if (!stillCount) still_.drop();
    screen_.drewIntoPicture();
    return true;
}

bool Renderer::drawUnderVeil(const RenderTarget& screen, const RenderTarget& picture) {
    using Holds = ScreenCache::Holds;
    CommandList& recorded = recorder_.getRecorded();
    if (screen_.holds() == Holds::Unknown || !recorder_.endsWithVeil()) return false;
    const Rect& whole = picture.viewport;
    const Command& veil = recorded.commands.back();
    // Inside a clip the stencil has a say, and the window's stencil isn't the kept picture's.
    if (veil.state.stencilBits || veil.state.shapeBit || veil.box != whole) return false;
    const CommandList& shown = screen_.getShown();
    const bool wasUnderVeil = screen_.holds() == Holds::UnderVeil;
    // A veil that stays as it was costs nothing as the rest of the frame is drawn.
    if (!wasUnderVeil && !shown.commands.empty() &&
        isSame(shown, shown.commands.back(), recorded, veil)) {
        return false;
    }
    const std::size_t underCount = recorded.commands.size() - 1;
    const std::vector<Rect> damage =
        screen_.isCurrent()
            ? findDamage(whole, shown,
                         wasUnderVeil ? screen_.getUnderCount() : shown.commands.size(), recorded,
                         underCount)
            : std::vector{whole};
    // What lies under the veil is drawn on the window and copied from there into the kept picture
    // where the window holds the last frame whole, or where it changed all over anyway.
    const bool underOnWindow =
        damage == std::vector{whole} || (screen.keepsPixels && !wasUnderVeil);
    if (underOnWindow && !Batcher::copiesFramebuffers()) return false;
    // Under a veil nothing stays still: its picture can hold what the veil lies over, or what the
    // fade draws ahead.
    screen_.giveBack(still_.release());

    CommandList veilOnly = recorded.takeLast();
    const Vec2 onScreen = screen.keepsPixels ? Vec2{} : screen.viewport.origin;
    if (underOnWindow) {
        if (!damage.empty()) {
            drawInto(screen, [&] { batcher_.replay(recorded, damage, onScreen); });
        }
        copyWindowToKept(screen);
        drawInto(screen, [&] { batcher_.replay(veilOnly, {&whole, 1}, onScreen); });
    } else {
        const Vec2 intoKept = screen.keepsPixels ? -screen.viewport.origin : Vec2{};
        if (!damage.empty()) {
            drawInto(screen_.getKeptTarget(screen, recorded.anyClips()),
                     [&] { batcher_.replay(recorded, damage, intoKept); });
        }
        drawInto(screen, [&] {
            // Outside the viewport, a window that keeps its pixels still has its bars.
            if (!screen.keepsPixels) clear(premultiplied(kBlack, 1));
            drawPicture(screen_.getKeptTexture(), screen.size, Batcher::drawsUpsideDown());
            batcher_.replay(veilOnly, {&whole, 1}, onScreen);
        });
    }
    recorded.putBackLast(std::move(veilOnly));
    // The veil changes every pixel.
    batcher_.countChanged({&whole, 1});
    screen_.drewUnderVeil(underCount);
    return true;
}

void Renderer::drawDamage(const RenderTarget& screen, const RenderTarget& picture,
                          std::span<const Rect> damage, std::size_t stillCount) {
    CommandList& recorded = recorder_.getRecorded();
    std::size_t under = still_.use(stillCount, screen_.getShown(), recorded);
    const Rect& whole = screen_.getWhole();
    if (const std::size_t wanted = still_.wanted(recorded, whole)) {
        still_.remake(wanted, recorded, screen, whole);
        under = wanted;
    }
    still_.holdOver(screen_.getShown(), recorded);
    // The still layers' picture is copied where the kept picture may differ from it, or where
    // what it holds changed: elsewhere the kept picture holds it already, and what lies over it
    // now is drawn onto that.
    std::vector<Rect> copied;
    const std::vector<bool>& held = still_.getHeld();
    if (under) {
        std::vector<Rect> over = still_.getOver();
        over.insert(over.end(), still_.getChanged().begin(), still_.getChanged().end());
        for (const Rect& rect : damage) {
            const std::vector<Rect> parts = exactlyReached(rect, over);
            copied.insert(copied.end(), parts.begin(), parts.end());
        }
        // Where the damage reaches squares that it doesn't hold yet, the still layers are drawn
        // into it first: in the squares of just the parts copied they took more draws, each of
        // which the software renderer holds memory for until the frame is done.
        if (const std::vector<Rect> undrawn = still_.takeUndrawn(damage); !undrawn.empty()) {
            const Vec2 intoPicture = screen.keepsPixels ? -screen.viewport.origin : Vec2{};
            std::vector<bool> notHeld = held;
            notHeld.flip();
            drawInto(still_.getTarget(screen), [&] {
                batcher_.replay(recorded, undrawn, intoPicture, 0, held.size(), notHeld);
            });
        }
    }
    drawInto(picture, [&] {
        const Occlusion hidden = batcher_.place(recorded, damage, {}, under,
                                                std::numeric_limits<std::size_t>::max(), held);
        copyStillLayers(screen, copied, hidden);
        batcher_.drawPlaced(recorded, damage, {});
    });
}

void Renderer::copyStillLayers(const RenderTarget& screen, std::span<const Rect> copied,
                               const Occlusion& hidden) {
    // Each piece of the copy is a quad of the picture over just that piece, all of them in one
    // batch: sampled at the texels' centres, it sets each pixel as the picture drawn whole does.
    // Nor is it copied where what lies over it sets the pixels regardless of it.
    const Transform toPoints = pointsToPixels(batcher_.pass().target).inverse();
    const Size& size = screen.size;
    const Rect texCoords = Batcher::drawsUpsideDown() ? Rect{0, 1, 1, -1} : Rect{0, 0, 1, 1};
    for (const Rect& part : copied) {
        for (const Rect& piece : exactlyReached(part, {&part, 1}, hidden.getRects())) {
            const Rect area = toPoints.apply(piece);
            const Rect sampled{area.minX() / size.width,
                               texCoords.minY() + texCoords.size.height * area.minY() / size.height,
                               area.size.width / size.width,
                               texCoords.size.height * area.size.height / size.height};
            drawQuad({still_.getTexture(), kBlendReplace},
                     makeQuad({}, area, sampled, premultiplied(kWhite, 1)));
        }
    }
}

void Renderer::showPicture(const RenderTarget& screen, Texture* picture) {
    drawInto(screen, [&] {
        clear(premultiplied(kBlack, 1));
        drawPicture(picture, screen.size, Batcher::drawsUpsideDown());
    });
}

void Renderer::drawAhead(float share, const Drawing& drawing) {
    if (!records() || recorder_.drawsAhead()) return;
    recorder_.beginAhead(share);
    // What the drawing puts off is drawn at its end, into what is drawn ahead.
    auto later = std::exchange(batcher_.pass().later, {});
    drawing();
    drawPutOff();
    recorder_.endAhead();
    batcher_.pass().later = std::move(later);
}

void Renderer::drawVeil(const Material& material, const Quad& quad) {
    const bool marks = records() && !recorder_.drawsAhead();
    const std::size_t before = recorder_.getRecorded().commands.size();
    drawQuad(material, quad);
    if (marks && recorder_.getRecorded().commands.size() > before) recorder_.markVeil();
}

void Renderer::drawAheadPicture(const RenderTarget& screen) {
    ScreenCache::Ahead& ahead = screen_.getAhead();
    CommandList& recorded = recorder_.getAheadRecorded();
    const Rect& whole = screen_.getWhole();
    const float height = whole.size.height;
    const float rows =
        std::max(ahead.rows, std::min(std::ceil(recorder_.getAheadShare() * height), height));
    // What changed where the picture is drawn, and the next rows.
    std::vector<Rect> rects;
    if (ahead.rows > 0) {
        const Rect drawn{whole.origin, {whole.size.width, ahead.rows}};
        for (const Rect& rect : findDamage(whole, ahead.shown, ahead.shown.commands.size(),
                                           recorded, recorded.commands.size())) {
            if (const Rect part = rect.intersection(drawn); !part.isEmpty()) rects.push_back(part);
        }
    }
    if (rows > ahead.rows) {
        rects.push_back(
            {{whole.minX(), whole.minY() + ahead.rows}, {whole.size.width, rows - ahead.rows}});
    }
    if (!rects.empty()) {
        const Vec2 intoPicture = screen.keepsPixels ? -screen.viewport.origin : Vec2{};
        drawInto(screen_.getAheadTarget(screen, recorded.anyClips()),
                 [&] { batcher_.replay(recorded, rects, intoPicture); });
    }
    ahead.rows = rows;
    std::swap(ahead.shown, recorded);
    recorded.clear();
    ahead.shown.dropMaterials();
}

void Renderer::drawPicture(Texture* texture, const Size& size, bool upsideDown) {
    drawQuad({texture, kBlendReplace},
             makeQuad({}, {{}, size}, upsideDown ? Rect{0, 1, 1, -1} : Rect{0, 0, 1, 1},
                      premultiplied(kWhite, 1)));
}

void Renderer::copyWindowToKept(const RenderTarget& screen) {
    const RenderTarget target = screen_.getKeptTarget(screen);
    drawInto(target, [&] { batcher_.copyWindow(screen, target); });
}

Ref<Image> Renderer::readPixels(const RenderTarget& target) {
    const Size& size = target.viewport.size;
    Ref<Image> image = make<Image>(static_cast<int>(std::lround(size.width)),
                                   static_cast<int>(std::lround(size.height)));
    readPixels(target, *image);
    return image;
}

void Renderer::readPixels(const RenderTarget& target, Image& image) {
    const Rect& box = target.viewport;
    drawInto(target, [&] {
        glReadPixels(static_cast<GLint>(std::lround(box.minX())),
                     static_cast<GLint>(std::lround(box.minY())), image.getWidth(),
                     image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, image.getPixels().data());
    });
    image.flipVertically();
    for (Rgba& pixel : image.getPixels()) {
        if (pixel.a == 0 || pixel.a == kOpaque) continue;
        const float gain = static_cast<float>(kOpaque) / pixel.a;
        pixel = {toByte(pixel.r * gain), toByte(pixel.g * gain), toByte(pixel.b * gain), pixel.a};
    }
}

void Renderer::finish() {
    glFinish();
}

unsigned Renderer::takeError() {
    return glGetError();
}

void Renderer::clear(Rgba color) {
    if (dropsDrawing()) return;
    if (records()) {
        record({.kind = Command::Kind::Clear, .clearColor = color});
        return;
    }
    batcher_.clearColour(color);
    if (Texture* texture = batcher_.pass().target.texture) {
        texture->touch();
        texture->coverage_.clear();
        if (color != Rgba{}) texture->coverage_.add({{}, texture->getSize()});
        // The smaller levels of a mipmapped texture still hold what was there before.
        if (color.a == kOpaque && !texture->isMipmapped()) texture->coverage_.markOpaque();
    }
}

void Renderer::clearStencil() {
    if (dropsDrawing()) return;
    if (records()) {
        record({.kind = Command::Kind::ClearStencil});
        return;
    }
    batcher_.clearStencil();
}

void Renderer::drawQuad(const Material& material, const Quad& quad) {
    constexpr std::uint16_t kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
    drawTriangles(material, quad, kTwoTriangles);
}

void Renderer::drawTriangles(const Material& material, std::span<const Vertex> vertices,
                             std::span<const std::uint16_t> indices) {
    if (vertices.empty() || dropsDrawing()) return;
    if (material.texture) material.texture->awaitPixels();
    if (material.secondTexture) material.secondTexture->awaitPixels();
    const Batcher::Pass& pass = batcher_.pass();
    const RenderTarget& target = pass.target;
    const Rect box = boxAround(vertices);
    if (!box.intersects({{}, target.size})) return;
    if (pass.state.shapeBit) {
        // A pixel more on each side leaves the rounding of the scissor box no say.
        const Rect pixels = roundedOut(pointsToPixels(target).apply(box));
        const Rect reach = Rect::between({pixels.minX() - 1, pixels.minY() - 1},
                                         {pixels.maxX() + 1, pixels.maxY() + 1})
                               .intersection(roundedOut(pass.state.scissor));
        if (!reach.isEmpty()) shapeReach_.push_back(reach);
    }
    if (shapeClip_ && shapeClip_->depth == batcher_.depth() && shapeClip_->areas.size() > 1) {
        drawInShapeClip(material, vertices, indices, box);
        return;
    }
    addTriangles(material, vertices, indices, box);
}

void Renderer::drawInShapeClip(const Material& material, std::span<const Vertex> vertices,
                               std::span<const std::uint16_t> indices, const Rect& box) {
    // Each area is a draw of its own; they don't overlap, so each pixel is still drawn once.
    const PassState state = batcher_.pass().state;
    const Rect reach = roundedOut(pointsToPixels(batcher_.pass().target).apply(box));
    for (const Rect& area : shapeClip_->areas) {
        PassState piece = state;
        piece.scissor = state.scissor.intersection(area);
        if (piece.scissor.isEmpty() || reach.intersection(piece.scissor).isEmpty()) continue;
        restrictTo(piece);
        addTriangles(material, vertices, indices, box);
    }
    restrictTo(state);
}

void Renderer::addTriangles(const Material& material, std::span<const Vertex> vertices,
                            std::span<const std::uint16_t> indices, const Rect& box) {
    const Batcher::Pass& pass = batcher_.pass();
    const RenderTarget& target = pass.target;
    if (records()) {
        if (!indices.empty()) record({.material = material}, vertices, indices);
        return;
    }
    if (target.texture) {
        target.texture->touch();
        // With a source factor of nought, drawing can only take away.
        const Rect drawn = pointsToPixels(target).apply(box).intersection(pass.state.scissor);
        if (material.blend.source != BlendFactor::Zero) {
            target.texture->coverage_.add(drawn);
        } else {
            target.texture->coverage_.removeOpaque(drawn);
        }
    }
    batcher_.add(material, vertices, indices);
}

void Renderer::restrictTo(const PassState& state) {
    flush();
    batcher_.pass().state = state;
    if (!records()) batcher_.apply();
}

void Renderer::clipToRect(const Rect& area, const Drawing& drawing) {
    PassState state = batcher_.pass().state;
    const Rect outer = state.scissor;
    state.scissor = pointsToPixels(batcher_.pass().target).apply(area).intersection(outer);
    restrictTo(state);
    drawing();
    state.scissor = outer;
    restrictTo(state);
}

void Renderer::drawQuadIn(const Material& material, const Quad& quad, std::span<const Rect> areas) {
    PassState state = batcher_.pass().state;
    const Rect outer = state.scissor;
    const Transform toPixels = pointsToPixels(batcher_.pass().target);
    // On the quad's own edges the rasteriser decides, which rounds them its own way.
    const Rect quadBox = toPixels.apply(boxAround(quad));
    // The pixels whose centres lie in the area: areas that share a side share none of them. Its
    // edges are taken to pixels one by one, and only whole pixels are made a rectangle again,
    // so that a side that two areas share lands on the same pixels for both: as an origin and a
    // size, it came out a rounding apart in each.
    const auto centresIn = [&](const Rect& area) {
        constexpr float kNear = 0.01f;
        const Vec2 one = toPixels.apply(area.origin);
        const Vec2 other = toPixels.apply(Vec2{area.maxX(), area.maxY()});
        float left = std::min(one.x, other.x);
        float bottom = std::min(one.y, other.y);
        float right = std::max(one.x, other.x);
        float top = std::max(one.y, other.y);
        if (left < quadBox.minX() + kNear) left = quadBox.minX() - 1;
        if (bottom < quadBox.minY() + kNear) bottom = quadBox.minY() - 1;
        if (right > quadBox.maxX() - kNear) right = quadBox.maxX() + 1;
        if (top > quadBox.maxY() - kNear) top = quadBox.maxY() + 1;
        const auto first = [](float edge) { return std::ceil(edge - 0.5f); };
        return Rect::between({first(left), first(bottom)}, {first(right), first(top)});
    };
    for (const Rect& area : areas) {
        state.scissor = centresIn(area).intersection(outer);
        if (state.scissor.isEmpty()) continue;
        restrictTo(state);
        drawQuad(material, quad);
    }
    state.scissor = outer;
    restrictTo(state);
}

void Renderer::clipToShape(const Drawing& shape, float alphaThreshold, bool inverted,
                           const Drawing& drawing) {
    batcher_.getAlphaTested().setUniform("u_threshold", alphaThreshold);
    const PassState outer = batcher_.pass().state;
    const unsigned bit = outer.stencilBits + 1;

    // Every fragment of the shape fails the test, so it leaves its bit and no colour.
    PassState shaping = outer;
    shaping.stencilMask = outer.stencilBits ? bit : ~0u;
    restrictTo(shaping);
    clearStencil();
    shaping.shapeBit = bit;
    restrictTo(shaping);
    const std::vector<Rect> outerReach = std::exchange(shapeReach_, {});
    shape();

    // Nothing outside what the shape's draws reached can show, so the rest need not be
    // rasterised: the children are drawn in the box round it, and where that holds several
    // rectangles apart, in each of those alone. The reference draws all.
    PassState clipped = outer;
    const std::optional<ShapeClip> outerClip = shapeClip_;
    if (!inverted && !drawsWhole_) {
        Rect box;
        for (const Rect& reach : shapeReach_) box = box.isEmpty() ? reach : unionOf(box, reach);
        clipped.scissor = outer.scissor.intersection(box);
        shapeClip_ = ShapeClip{partsReached(box, shapeReach_, kMostShapeAreas), batcher_.depth()};
    }
    shapeReach_ = outerReach;
    clipped.stencilBits = outer.stencilBits | bit;
    clipped.stencilValue = outer.stencilValue | (inverted ? 0 : bit);
    restrictTo(clipped);
    drawing();
    shapeClip_ = outerClip;
    restrictTo(outer);
}

void Renderer::drawLater(float order, Drawing drawing) {
    batcher_.pass().later.emplace(order, std::move(drawing));
}

void Renderer::record(Command command, std::span<const Vertex> vertices,
                      std::span<const std::uint16_t> indices) {
    const Batcher::Pass& pass = batcher_.pass();
    const ShaderProgram& program = *batcher_.programFor(pass.state, command.material);
    recorder_.list().add(std::move(command), pass.state, pass.target, program, vertices, indices);
}

void Renderer::stopRecording() {
    recorder_.stop();
    const PassState state = batcher_.pass().state;
    const Rect whole = batcher_.pass().target.viewport;
    batcher_.replay(recorder_.getRecorded(), {&whole, 1}, {});
    batcher_.setState(state);
}

Renderer& renderer() {
    static auto& instance = *new Renderer;
    return instance;
}

}  // namespace engine
