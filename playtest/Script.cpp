/*
 * Turns lines of text into actions on a session. The constructor fills a map from command name to
 * lambda; `play` reads line by line, and `execute` looks up the first word and leaves the lambda
 * to take its own arguments from the rest. The touch commands and the station moves share one
 * finger, so a tool taken with `grab` can be carried on with `move` and let go with `up`. Whatever
 * goes wrong is thrown as `std::runtime_error`, to which `play` adds the line number.
 */
#include "playtest/Script.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/services/TQVisibleRect.h"
#include "playtest/GameAccess.h"
#include "playtest/Inspection.h"
#include "playtest/Monkey.h"
#include "playtest/Session.h"

using namespace engine;

namespace {

/// Reads "X Y" or "@name" as a world point.
Vec2 readPlace(Arguments& arguments) {
    // The node is looked up when the command runs, so a name must be on show at that moment, not
    // when the script starts.
    if (arguments.nextStartsWith('@')) {
        const std::string name = arguments.word().substr(1);
        const Node* node = findShownNamed(name);
        if (!node) throw std::runtime_error("no visible node is named " + name);
        return node->toWorld(node->getContentSize().centre());
    }
    // C++ leaves the order in which a call's arguments are evaluated open, so x is read in a
    // statement of its own; otherwise x and y could be swapped. The commands that take two values
    // do the same.
    const float x = arguments.number();
    return TQVisibleRect::getPosition(x, arguments.number());
}

}  // namespace

Script::Script(Session& session) : session_(session), finger_(session) {
    addTouchCommands();
    addStationCommands();
    addGameCommands();
}

void Script::addTouchCommands() {
    commands_["tap"] = [this](Arguments& words) { finger_.tap(readPlace(words)); };
    commands_["down"] = [this](Arguments& words) { finger_.press(readPlace(words)); };
    commands_["move"] = [this](Arguments& words) { finger_.glideTo(readPlace(words)); };
    commands_["up"] = [this](Arguments&) { finger_.lift(); };
    commands_["cancel"] = [this](Arguments&) { finger_.cancel(); };
    commands_["rub"] = [this](Arguments& words) {
        const Vec2 first = readPlace(words);
        const Vec2 second = readPlace(words);
        finger_.rub(first, second, words.count());
    };
    // The monkey lives for this one command and has two fingers of its own, so `finger_` takes no
    // part in its play.
    commands_["monkey"] = [this](Arguments& words) { Monkey(session_).play(words.count()); };
    // The key only waits in the input until a frame runs, hence the frame that follows.
    commands_["back"] = [this](Arguments&) {
        director().getInput().addBackKey();
        session_.runFrame();
    };
}

void Script::addStationCommands() {
    const auto count = [](Arguments& words) { return static_cast<int>(words.count()); };
    commands_["page"] = [=, this](Arguments& words) { station_.turnToPage(count(words)); };
    commands_["item"] = [=, this](Arguments& words) { station_.tapItem(count(words)); };
    commands_["tool"] = [=, this](Arguments& words) {
        const int page = count(words);
        station_.tapTool(page, count(words));
    };
    commands_["grab"] = [=, this](Arguments& words) {
        const int page = count(words);
        station_.grabTool(page, count(words));
    };
}

void Script::addGameCommands() {
    commands_["wait"] = [this](Arguments& words) { session_.wait(words.number()); };
    commands_["until"] = [this](Arguments& words) { waitForScene(words.word()); };
    commands_["enter"] = [this](Arguments& words) {
        const std::string sceneClass = words.word();
        enterScene(sceneClass);
        // The scene that is being left may be of the same class.
        session_.runFrame();
        waitForScene(sceneClass);
    };
    commands_["model"] = [](Arguments& words) { storeModel(static_cast<int>(words.count())); };
    commands_["background"] = [this](Arguments&) { session_.setInBackground(true); };
    commands_["foreground"] = [this](Arguments&) { session_.setInBackground(false); };
    commands_["state"] = [this](Arguments&) { session_.report("state", describeGameState()); };
    // `capture` draws the frame itself, so a shot also works in a session that doesn't draw its
    // frames.
    commands_["shot"] = [this](Arguments& words) {
        const std::string file = words.word();
        if (!session_.getSimulation().capture()->savePng(file, false)) {
            throw std::runtime_error("cannot write " + file);
        }
    };
}

void Script::play(std::istream& lines) {
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        try {
            // Without a '#', `find` answers `npos` and `substr` keeps the whole line. "wait 2 #
            // rest" runs as "wait 2 ", and a line that is all comment becomes empty, which
            // `execute` skips.
            execute(line.substr(0, line.find('#')));
        } catch (const Session::Quit&) {
            // Quitting is a normal end: the lines that remain are not played and no error is
            // raised.
            return;
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(format("line %d: %s", number, error.what()));
        }
    }
}

void Script::execute(const std::string& line) {
    Arguments words(line);
    if (words.empty()) return;
    const std::string name = words.word();
    const auto command = commands_.find(name);
    if (command == commands_.end()) throw std::runtime_error("unknown command " + name);
    command->second(words);
    // This can only be known once the command has taken its words, so its effect has already
    // happened when the complaint comes.
    if (!words.empty()) throw std::runtime_error("too many arguments for " + name);
}

void Script::waitForScene(const std::string& sceneClass) {
    // The class name doubles as the text of the timeout message.
    session_.waitUntil(sceneClass, [&] { return runningSceneClass() == sceneClass; });
}
