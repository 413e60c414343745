#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>

#include "desktop/Arguments.h"
#include "playtest/Finger.h"
#include "playtest/StationMoves.h"

/// Carries out the commands of docs/playtest.md on a session.
class Script {
public:
    explicit Script(Session& session);

    /// Plays to the end, or until the game quits. A command that is unknown or can't be carried
    /// out throws `std::runtime_error` with its line number.
    void play(std::istream& lines);

private:
    using Command = std::function<void(Arguments&)>;

    void addTouchCommands();
    void addStationCommands();
    void addGameCommands();
    void execute(const std::string& line);
    void waitForScene(const std::string& sceneClass);

    Session& session_;
    Finger finger_;
    StationMoves station_{session_, finger_};
    std::map<std::string, Command> commands_;
};
