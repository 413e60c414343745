#pragma once

#include <string>

/// Notes which screens are visited. It reaches no service: each event is logged, and posted for
/// whoever watches the game.
class Analytics {
public:
    /// The custom event that is posted; its user data is the screen's name, a `std::string`.
    static constexpr const char* kScreenEvent = "analytics.screen";

    static void sendScreenEvent(std::string name);
};
