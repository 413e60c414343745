/*
 * Plays at random: `play` draws one gesture after another by weight, and each drives the fingers
 * or the session, which run the frames. Places come mostly from what the running scene shows at
 * that moment, so the targets are searched anew for each pick. Gestures press through `press`,
 * which avoids certain buttons, and release through `letGo`, which sometimes cancels. A gesture
 * leaves its fingers up, as the next one needs to press them again.
 */
#include "playtest/Monkey.h"

#include "engine/core/Environment.h"
#include "engine/ui/Widget.h"
#include "framework/services/TQVisibleRect.h"
#include "framework/tools/GridView.h"
#include "framework/tools/Tool.h"
#include "playtest/Inspection.h"
#include "playtest/Session.h"

using namespace engine;

namespace {

/// Apart from a script's own finger.
constexpr int kFirstFinger = 10;
constexpr float kAimedShare = 0.8f;
constexpr float kStayingShare = 0.75f;
/// In design points: the model and the mixing bowl, and the band of the tool strip.
constexpr Rect kWorkArea{90, 170, 460, 680};
constexpr Rect kStripArea{60, 110, 520, 150};
/// Enough for the tools that count their moves.
constexpr float kLongestRub = 200;
constexpr int kSwipeMoves = 6;

Rect screen() {
    return {{}, director().getVisibleSize()};
}

Rect inWorld(const Rect& design) {
    // Moves an area from design points to world points by the offset alone; its size stays the
    // same.
    return {design.origin + TQVisibleRect::getDesignOffset(), design.size};
}

/// A node that listens over the whole screen is no target.
bool isButton(Node& node) {
    // A widget with touch turned off is ruled out even if it has listeners.
    if (const auto* widget = dynamic_cast<Widget*>(&node); widget && !widget->isTouchEnabled()) {
        return false;
    }
    return !node.getTouchListeners().empty() &&
           node.getWorldBox().size.width < screen().size.width / 2;
}

bool isNearButton(const std::string& name, Vec2 place) {
    constexpr Size kSlack{20, 20};
    const Node* button = findShownNamed(name);
    // Tests a box of 20 by 20 points around the place, so a press that just misses the button
    // still counts as near.
    return button && button->getWorldBox().intersects({place - kSlack.centre(), kSlack});
}

/// The parts that are on screen of all tools, cells and buttons.
std::vector<Rect> findTargets() {
    std::vector<Rect> targets;
    const auto add = [&](const Node& node, const Rect& view) {
        const Rect seen = node.getWorldBox().intersection(view);
        // What lies wholly outside the view is dropped, so each target has an area to pick from.
        if (!seen.isEmpty()) targets.push_back(seen);
    };
    for (Node* node : shownNodes<Node>()) {
        if (const auto* grid = dynamic_cast<GridView*>(node)) {
            // Items are numbered from 1. Each cell is cut to the grid's view as well as the
            // screen, since a cell scrolled out of the view can't be touched there.
            for (int item = 1; item <= grid->getItemCount(); ++item) {
                add(*grid->getItemNode(item), grid->getViewRect().intersection(screen()));
            }
        } else if (dynamic_cast<Tool*>(node) || isButton(*node)) {
            add(*node, screen());
        }
    }
    return targets;
}

}  // namespace

Monkey::Monkey(Session& session)
    : session_(session),
      first_(session, kFirstFinger),
      second_(session, kFirstFinger + 1),
      random_(randomSeed()) {}

void Monkey::play(long frames) {
    constexpr void (Monkey::*kMoves[])() = {
        &Monkey::tap,   &Monkey::doubleTap, &Monkey::drag,           &Monkey::rub,
        &Monkey::swipe, &Monkey::idle,      &Monkey::leaveAndReturn, &Monkey::pressBack};
    // The weights follow the order of `kMoves` and add up to 100, so they read as percentages: 44
    // of 100 gestures are taps. A new gesture needs an entry in both lists.
    std::discrete_distribution pickMove({44, 8, 12, 12, 12, 10, 1, 1});

    session_.setInBackground(false);
    // A new screen is first explored, or the map would always be left by its nearest figure.
    bool hasLookedRound = true;
    const Simulation& simulation = session_.getSimulation();
    // The count is checked only between gestures, so the last one may run past the end.
    for (const long end = simulation.getFrameCount() + frames; simulation.getFrameCount() < end;) {
        if (director().isInTransition()) {
            hasLookedRound = false;
        } else if (!std::exchange(hasLookedRound, true)) {
            while (chance(0.8f)) swipe();
        }
        (this->*kMoves[pickMove(random_)])();
    }
}

void Monkey::tap() {
    press(first_, pickTarget());
    if (chance(0.2f)) session_.wait(between(0, 0.5f));
    letGo(first_);
}

void Monkey::doubleTap() {
    tap();
    // Uses the finger's actual place and not the target, as `press` may have put the first tap
    // elsewhere.
    press(first_, first_.getPlace());
    letGo(first_);
}

void Monkey::drag() {
    press(first_, pickTarget());
    do {
        const Vec2 place = chance(0.5f) ? pickIn(screen()) : pickTarget();
        // A jump covers any distance in one move; a glide passes over what lies between.
        chance(0.2f) ? first_.jumpTo(place) : first_.glideTo(place);
        interfere();
    } while (chance(0.3f));
    letGo(first_);
}

void Monkey::rub() {
    press(first_, pickTarget());
    // Two strides, 40 points along y, before the rubbing starts.
    first_.glideTo(first_.getPlace() + Vec2{0, 2 * Finger::kStride});
    const Vec2 centre = pickIn(inWorld(kWorkArea));
    // Up to 80 points either way on each axis. The rub runs from centre - reach to centre + reach,
    // so it spans at most 160 on an axis.
    const Vec2 reach = pickIn({-80, -80, 160, 160});
    do {
        // The finger is already down, so this goes on with the same touch, first gliding to the
        // near end.
        first_.rub(centre - reach, centre + reach, std::lround(between(0, kLongestRub)));
        interfere();
    } while (chance(0.2f));
    letGo(first_);
}

// The length is drawn once, so all swipes of a row go the same way and add up.
void Monkey::swipe() {
    // Several in a row, and long ones, or the far end of a strip or of the map would never be seen.
    const float length = between(-600, 600);
    do {
        // Starts a quarter of the length back against the swipe: at 600 points, 150 to the left,
        // and each of the six moves then covers 100.
        press(first_, pickIn(inWorld(kStripArea)) - Vec2{length / 4, 0});
        const Vec2 stride = Vec2{length, between(-20, 20)} / kSwipeMoves;
        for (int move = 0; move < kSwipeMoves; ++move) first_.jumpTo(first_.getPlace() + stride);
        if (chance(0.2f)) interfere();
        letGo(first_);
        session_.wait(between(0, 0.3f));
    } while (chance(0.7f));
}

void Monkey::pressBack() {
    director().getInput().addBackKey();
    session_.runFrame();
}

void Monkey::leaveAndReturn() {
    session_.setInBackground(true);
    session_.wait(between(0, 2));
    session_.setInBackground(false);
}

void Monkey::idle() {
    session_.wait(between(0.05f, 1));
}

// Called while the first finger is down, to mix in a second touch, the back key or a trip to the
// background. The second finger is up again on return, so the next call can press it.
void Monkey::interfere() {
    if (chance(0.15f)) {
        press(second_, pickTarget());
        if (chance(0.5f)) second_.glideTo(pickIn(screen()));
        letGo(second_);
    }
    if (chance(0.01f)) pressBack();
    if (chance(0.01f)) leaveAndReturn();
}

void Monkey::press(Finger& finger, Vec2 place) {
    // Mostly it stays, or it would spend its time on the loading screen.
    const bool refrains = isNearButton("public_btn_yes", place) ||
                          (isNearButton("public_btn_leave", place) && chance(kStayingShare));
    // A refused press still goes down, at the world's origin, because the caller goes on to move
    // or lift the finger and that would throw if it were up.
    finger.press(refrains ? Vec2{} : place);
}

void Monkey::letGo(Finger& finger) {
    chance(0.05f) ? finger.cancel() : finger.lift();
}

Vec2 Monkey::pickTarget() {
    const std::vector<Rect> targets = findTargets();
    // Without targets, and otherwise in one of five picks, any point of the screen will do.
    if (targets.empty() || !chance(kAimedShare)) return pickIn(screen());
    return pickIn(targets[random_() % targets.size()]);
}

// The area must not have a negative size, as the distribution needs its low bound not to exceed
// the high one.
Vec2 Monkey::pickIn(const Rect& area) {
    return {between(area.minX(), area.maxX()), between(area.minY(), area.maxY())};
}

float Monkey::between(float low, float high) {
    return std::uniform_real_distribution(low, high)(random_);
}
