/*
 * Scrolls an inner node along one axis by turning drags into an offset, and a release into motion
 * that `update` carries on. That motion is either a glide, with a fixed target and duration, or a
 * coast, whose speed decays; a glide takes precedence. Every change of the offset goes through
 * `setOffset`, which bounds it and positions the container. A press halts the motion and clears
 * the recorded moves, from which the release then works out the fling.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Environment.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::size_t kRecordedMoves = 6;
/// A finger that has rested for longer than this flings nothing.
constexpr float kRestSeconds = 0.1f;
/// A fling's speed falls to 1/e of itself this many times a second, within and beyond the ends.
constexpr float kFriction = 2.2f;
constexpr float kFrictionBeyondEnds = 40;
/// Points a second.
constexpr float kLeastSpeed = 15;
constexpr float kGreatestSpeed = 4000;
constexpr float kBounceSeconds = 0.5f;

// Fast at first and slow at the end: half the time covers 0.875 of the way.
float cubicOut(float time) {
    return 1 - std::pow(1 - time, 3.0f);
}

}  // namespace

ScrollView::ScrollView() {
    setTouchEnabled(true);
    setClipping(true);
    addChild(inner_);
    scheduleUpdate();
}

ScrollView* ScrollView::create() {
    return pooled(new ScrollView);
}

void ScrollView::setInnerContainerSize(Size size) {
    // The wanted size is kept apart from the actual one, so that a view that grows and then
    // shrinks gets it back.
    wantedInnerSize_ = size;
    fitContainer();
}

void ScrollView::setContentSize(Size size) {
    Panel::setContentSize(size);
    fitContainer();
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    fitContainer();
}

void ScrollView::fitContainer() {
    const Size view = getContentSize();
    inner_->setContentSize({std::max(wantedInnerSize_.width, view.width),
                            std::max(wantedInnerSize_.height, view.height)});
    // This is needed even if the offset stays the same, since a vertical container's position
    // depends on the range.
    setOffset(withinEnds(offset_));
}

// Never negative once the container is fitted, which the clamping to the ends relies on.
float ScrollView::getRange() const {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    return direction_ == Direction::Horizontal ? inner.width - view.width
                                               : inner.height - view.height;
}

void ScrollView::setOffset(float offset) {
    offset_ = std::clamp(offset, -bounceLimit_, getRange() + bounceLimit_);
    // With a vertical range of 400, offset 0 puts the container at y = -400, where the tops meet,
    // and offset 400 puts it at 0, where the bottoms meet.
    inner_->setPosition(direction_ == Direction::Horizontal ? Vec2{-offset_, 0}
                                                            : Vec2{0, offset_ - getRange()});
}

void ScrollView::halt() {
    velocity_ = 0;
    glide_.reset();
}

void ScrollView::jumpToPercent(float percent) {
    halt();
    setOffset(withinEnds(getRange() * (percent / kEnd)));
}

void ScrollView::scrollToPercent(float percent, float seconds, bool easeOut) {
    halt();
    glide_ = Glide{offset_, withinEnds(getRange() * (percent / kEnd)), seconds, easeOut};
}

void ScrollView::onPressed(const Touch& /*touch*/) {
    halt();
    moves_.clear();
    // Starts the clock for the first move, which would otherwise be timed from the touch before.
    lastMoveMillis_ = timeOfDay().milliseconds();
}

void ScrollView::onDragged(const Touch& touch) {
    if (const auto move = moveOf(touch)) {
        scrollContent(*move);
        recordMove(*move);
    }
}

void ScrollView::onReleased(bool /*onWidget*/) {
    if (isBeyondEnds()) return bounceBack();
    velocity_ = flingVelocity();
}

std::optional<Vec2> ScrollView::moveOf(const Touch& touch) const {
    if (!hitTest(touch.location) || !hitTest(touch.previous)) return std::nullopt;
    return toLocal(touch.location) - toLocal(touch.previous);
}

void ScrollView::scrollContent(Vec2 move) {
    // Dragging 10 points left, or 10 up in a vertical view, adds 10 to the offset, or 5 beyond an
    // end.
    setOffset(offset_ + along(isBeyondEnds() ? move / 2 : move));
}

void ScrollView::recordMove(Vec2 move) {
    if (moves_.size() == kRecordedMoves) moves_.pop_front();
    // The time is taken before the stamp is renewed, or each move would seem to last no time.
    moves_.push_back({along(move), secondsSinceLastMove()});
    lastMoveMillis_ = timeOfDay().milliseconds();
}

float ScrollView::secondsSinceLastMove() const {
    return static_cast<float>(timeOfDay().milliseconds() - lastMoveMillis_) / 1000;
}

float ScrollView::flingVelocity() const {
    if (secondsSinceLastMove() > kRestSeconds) return 0;
    float distance = 0;
    float seconds = 0;
    for (const RecordedMove& move : moves_) {
        distance += move.distance;
        seconds += move.seconds;
    }
    // 60 points in 0.05 seconds give 1200 points a second. The lower bound on the time prevents a
    // division by zero when there are no moves or all fall in the same millisecond.
    return std::clamp(distance / std::max(seconds, kStepSeconds), -kGreatestSpeed, kGreatestSpeed);
}

void ScrollView::update(float seconds) {
    if (glide_) {
        glide(seconds);
    } else if (velocity_ != 0) {
        coast(seconds);
    }
}

void ScrollView::coast(float seconds) {
    const float wanted = offset_ + velocity_ * seconds;
    setOffset(wanted);
    // The exponential makes the decay independent of the step length: within the ends, about 11
    // percent of the speed is left after a second.
    velocity_ *= std::exp(-(isBeyondEnds() ? kFrictionBeyondEnds : kFriction) * seconds);
    // An offset other than the wanted one has been stopped by the bounce limit. `bounceBack` also
    // ends a coast that has merely become slow, since it glides only from beyond an end.
    if (offset_ != wanted || std::abs(velocity_) < kLeastSpeed) bounceBack();
}

void ScrollView::glide(float seconds) {
    Glide& way = *glide_;
    way.elapsed += seconds;
    if (hasElapsed(way.elapsed, way.seconds)) {
        setOffset(way.to);
        // `halt` destroys the glide that `way` refers to, so nothing may use it afterwards.
        return halt();
    }
    const auto time = static_cast<float>(way.elapsed / way.seconds);
    setOffset(std::lerp(way.from, way.to, way.easeOut ? cubicOut(time) : time));
}

void ScrollView::bounceBack() {
    halt();
    if (isBeyondEnds()) glide_ = Glide{offset_, withinEnds(offset_), kBounceSeconds, true};
}

}  // namespace engine
