#pragma once

#include <functional>

#include "engine/events/Touch.h"

class Session;

/// A simulated finger. Places are world points, and each touch takes one frame. Asking it for
/// something that it can't do throws `std::runtime_error`.
class Finger {
public:
    /// A glide covers at most this many points in a frame.
    static constexpr float kStride = 20;

    explicit Finger(Session& session, int id = 0) : session_(session), id_(id) {}

    engine::Vec2 getPlace() const { return place_; }

    void press(engine::Vec2 place);
    void lift() { end(engine::TouchPhase::Ended); }
    void cancel() { end(engine::TouchPhase::Cancelled); }
    void tap(engine::Vec2 place);
    /// One move, however far.
    void jumpTo(engine::Vec2 place);
    void glideTo(engine::Vec2 target);
    /// Goes to the first place, pressing there if it is up, then glides to and fro.
    void rub(engine::Vec2 first, engine::Vec2 second, long moves);

    /// Until the finger is lifted, `glideTo` and `rub` bring a point that is carried along with it
    /// to their targets. The function answers that point's offset from the finger.
    void aimWith(std::function<engine::Vec2()> offset) { aim_ = std::move(offset); }

private:
    /// Makes one move and answers whether that reached the target.
    bool strideTowards(engine::Vec2 target);
    engine::Vec2 placeFor(engine::Vec2 target) const;
    void send(engine::TouchPhase phase);
    void end(engine::TouchPhase phase);
    void requireDown(bool wanted) const;

    Session& session_;
    int id_;
    bool down_ = false;
    engine::Vec2 place_;
    std::function<engine::Vec2()> aim_;
};
