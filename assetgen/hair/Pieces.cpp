/*
 * Builds each hairdo as a stack of layers, where a later layer covers those before it. `drawPiece`
 * chooses the layers and their order, and `Stylist` keeps the hair gathered so far together with
 * the dice. `addNape` is the turning point: it hides all the hair added until then behind the
 * model, and what follows lies in front. Hanging plaits take a detour through `tuckBehindHead`,
 * which adds the nape itself, so those hairdos must not add it again.
 */
#include "assetgen/hair/Pieces.h"

#include <utility>

#include "assetgen/hair/Sections.h"
#include "assetgen/hair/Twists.h"

namespace assetgen::hair {
namespace {

/// Puts a hairdo together from the back to the front, starting behind the model.
class Stylist {
public:
    // Keeps a reference to the body, which must outlive the stylist.
    explicit Stylist(const Image& body) : body_(body) {}

    // Moves the hair out, so it must be the last call.
    Sheet finish() { return std::move(hair_); }

    /// Adds a layer with its own outline and shadow.
    void add(const std::function<void(Sheet&)>& paint) {
        // A sheet of its own lets the outline and shadow follow this layer's edge alone; they are
        // finished before the layer joins the rest.
        Sheet layer;
        paint(layer);
        layer.outline();
        layer.castShadow();
        hair_.cover(layer);
    }

    /// Adds a layer drawn for the left, and again for the right.
    void addPair(const std::function<void(Sheet&)>& paint) {
        add(paint);
        // The layer is painted anew and not copied, so where `paint` rolls the dice the two sides
        // differ a little.
        add([&](Sheet& layer) {
            paint(layer);
            layer.mirror();
        });
    }

    /// The hair at the back of the head, seen around the ears. Ends the layers behind the model.
    void addNape() {
        addPair([this](Sheet& layer) {
            paintSweep(layer, {{250, 200}, {236, 260}, {232, 320}, {226, 376}},
                       {{204, 170}, {178, 250}, {179, 325}, {206, 384}}, 3, dice_);
            layer.relight([](Point) { return -0.14f; });
        });
        // This acts on the whole stack, not only on the nape, so anything meant to lie in front of
        // the model must be added later.
        hair_.hideBehind(body_);
    }

    void addFringe(Style style) { hair_.cover(drawSection(Section::Fringe, style, kLongest)); }

    /// Hair combed from a middle parting to behind the ears; `hairline` is its y at the parting.
    void addPartedCap(float hairline) {
        // How far the hairline lies below 152, the height used with a fringe. At 186 it is 34,
        // which moves the inner guide's second point from 164 to 204.8 and its fourth from 252 to
        // 269, while the points near the ear stay put.
        const float lower = hairline - 152;
        for (const bool right : {false, true}) {
            Sheet half;
            paintSweep(half,
                       {{332, hairline - 4},
                        {292, 164 + lower * 1.2f},
                        {250, 197 + lower},
                        {218, 252 + lower / 2},
                        {206, 300},
                        {200, 326}},
                       {{332, 125}, {276, 119}, {218, 144}, {180, 202}, {174, 272}, {196, 326}}, 5,
                       dice_);
            half.outline();
            half.castShadow();
            // The guides start at x 332, past the middle at 320, and the surplus is cut here. The
            // cut comes after the outline and shadow, so that the parting gets only its own dark
            // line, and before the mirroring, because it works on the left side.
            endAtParting(half);
            if (right) half.mirror();
            hair_.cover(half);
        }
    }

    /// Hair parted at the left, with a wide sweep across the forehead.
    void addSweptCap() {
        // How far a point lies to the right of the parting, negative on the left. The line passes
        // x 278 at y 124 and leans left on its way down, to x 270 at y 174.
        const auto besideParting = [](Point at) { return at.x - 278 + (at.y - 124) * 0.16f; };
        const auto partingShade = [=](Point at) { return -0.2f * bell(besideParting(at), 0, 14); };
        add([&](Sheet& layer) {
            paintSweep(layer, {{290, 172}, {252, 196}, {222, 245}, {208, 295}, {200, 326}},
                       {{290, 123}, {228, 135}, {183, 192}, {174, 266}, {196, 326}}, 4, dice_);
            layer.relight(partingShade);
        });
        // The right side comes second, because the left one runs on beneath it to x 290 and would
        // otherwise cover the parting.
        add([&](Sheet& layer) {
            paintSweep(layer, {{256, 166}, {330, 184}, {390, 220}, {426, 275}, {440, 326}},
                       {{256, 131}, {340, 116}, {430, 154}, {468, 245}, {444, 326}}, 5, dice_);
            paintSweep(layer, {{256, 170}, {288, 212}, {350, 246}, {412, 272}, {440, 324}},
                       {{256, 138}, {326, 146}, {394, 186}, {438, 250}, {443, 324}}, 5, dice_);
            layer.relight(partingShade);
            // The sweeps start at x 256, left of the parting; this cuts them off along it, with an
            // edge that softens over one point.
            layer.keep([&](Point at) { return ease(-0.5f, 0.5f, besideParting(at)); });
        });
    }

    /// A slim curl left loose in front of each ear.
    void addTendrils() {
        addPair([](Sheet& layer) {
            paintRinglet(layer, spline({{204, 250}, {184, 320}, {172, 400}, {178, 500}}), 372, 13,
                         {.highlighted = true, .streaked = true});
        });
    }

    void addTwinPlaits() {
        addPair([](Sheet& layer) {
            paintPlait(layer, spline({{198, 300}, {186, 400}, {192, 500}, {208, 600}, {214, 690}}),
                       36, 23);
        });
        // The plaits must be in place by now and the tufts not yet, so that the tufts stay out of
        // the tucking. Each tuft starts at y 684, a little above the plait's end at 690, and
        // covers it.
        tuckBehindHead();
        addPair([this](Sheet& layer) { paintTuft(layer, {{214, 684}, {210, 790}}, 38, dice_); });
    }

    void addSidePlait() {
        add([](Sheet& layer) {
            paintPlait(layer, spline({{430, 290}, {450, 400}, {440, 510}, {414, 610}, {404, 710}}),
                       54, 27);
        });
        tuckBehindHead();
        add([this](Sheet& layer) { paintTuft(layer, {{404, 704}, {412, 820}}, 44, dice_); });
    }

private:
    /// Puts the hair so far behind the head, but leaves it in front of the shoulders.
    void tuckBehindHead() {
        // The plaits are set aside so that `addNape` hides only the nape behind the whole body.
        // They are then hidden by the body's rows above the chin alone and laid over the nape,
        // which leaves them visible on the shoulders.
        Sheet hanging = std::exchange(hair_, {});
        addNape();
        hanging.hideBehind(body_.cropped({0, 0, body_.width, kChin}));
        hair_.cover(hanging);
    }

    static constexpr int kChin = 484;

    const Image& body_;
    Sheet hair_;
    // A fixed seed gives the same hairdo on each run. The layers share the dice, so a new layer
    // that rolls them also changes those painted after it.
    Dice dice_{7};
};

}  // namespace

// Returns the hair with the heights between which mixed colours run, chosen to suit each hairdo:
// 150 to 740 for long plaits, but 30 to 330 for a bun on top. Within a case the order of calls is
// the order from back to front.
Hairdo drawPiece(Piece piece, const Image& body) {
    Stylist stylist(body);
    switch (piece) {
        case Piece::TwinPlaits:
            stylist.addTwinPlaits();
            stylist.addFringe(Style::Natural);
            // The cap follows the fringe so that it covers the fringe where they overlap.
            stylist.addPartedCap(152);
            return {stylist.finish(), {150, 740}};
        case Piece::SidePlait:
            stylist.addSidePlait();
            stylist.addSweptCap();
            return {stylist.finish(), {150, 760}};
        case Piece::CrownPlait:
            // These loops hang down to about y 514 and come up again; they are added before the
            // nape and so pass behind the model.
            stylist.addPair([](Sheet& layer) {
                paintPlait(layer,
                           spline({{202, 330},
                                   {198, 420},
                                   {188, 494},
                                   {158, 514},
                                   {140, 468},
                                   {152, 390},
                                   {184, 322}}),
                           21, 18);
            });
            stylist.addNape();
            stylist.addPartedCap(186);
            stylist.add([](Sheet& layer) {
                // With y down the angles grow clockwise, so the plait runs from just below the
                // left end of the ellipse, over the top at 1.5 pi, to just below the right end.
                paintPlait(layer, arc({kMiddle, 282}, {140, 150}, kPi * 0.95f, kPi * 2.07f), 28,
                           26);
            });
            return {stylist.finish(), {120, 500}};
        case Piece::TopBun:
            stylist.add([](Sheet& layer) { paintBun(layer, {kMiddle, 84}, {86, 60}); });
            stylist.addTendrils();
            stylist.addNape();
            stylist.addPartedCap(186);
            return {stylist.finish(), {30, 330}};
        case Piece::TwinBuns:
            stylist.addPair([](Sheet& layer) { paintSwirl(layer, {186, 124}, 66); });
            stylist.addNape();
            stylist.addFringe(Style::Straight);
            stylist.addPartedCap(152);
            return {stylist.finish(), {70, 310}};
        case Piece::SideBun:
            stylist.add([](Sheet& layer) {
                // The ring spans 1.8 pi and so stays open for a tenth of a turn, on the side
                // towards the head. The swirl is painted after it and lies on top.
                paintPlait(layer, arc({436, 410}, {60, 60}, -kPi * 0.7f, kPi * 1.1f), 19, 19);
                paintSwirl(layer, {436, 410}, 52);
            });
            stylist.addNape();
            stylist.addSweptCap();
            break;
    }
    return {stylist.finish(), {140, 470}};
}

}  // namespace assetgen::hair
