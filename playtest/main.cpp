/*
 * Plays one script against a session set up from the command line. `run` reads the options, opens
 * the script and builds the session, whose reports go to `print` and come out as one JSON object
 * per line on standard output. Errors end up in `main`, which writes them to standard error and
 * sets the exit code.
 */
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "desktop/Package.h"
#include "playtest/Script.h"
#include "playtest/Session.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kUsage =
    "usage: playtest [--frame 640x960] [--seed N] [--assets DIR] [--no-draw] [--timing]\n"
    "                [--hashes FILE] [--picture FRAME FILE] SCRIPT";

// Times are rounded to the millisecond, so 1.23456 is printed as 1.235. `std::endl` flushes each
// line, so a program reading the output gets every event as it happens.
void print(double seconds, const char* kind, const ordered_json& value) {
    const ordered_json event{
        {"t", std::round(seconds * 1000) / 1000}, {"event", kind}, {"value", value}};
    // A damaged file may put bytes into the log that are not UTF-8.
    std::cout << event.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << std::endl;
}

void run(Arguments arguments) {
    Session::Options options{.assets = defaultPackageFolder()};
    std::string path;
    // Options may stand before or after the script's path. A second path or an unknown option gets
    // the usage text.
    while (!arguments.empty()) {
        const std::string word = arguments.word();
        if (word == "--frame") {
            options.frame = arguments.frame();
        } else if (word == "--seed") {
            options.seed = static_cast<std::uint32_t>(arguments.count());
        } else if (word == "--assets") {
            options.assets = arguments.word();
        } else if (word == "--no-draw") {
            options.drawsFrames = false;
        } else if (word == "--timing") {
            options.timesFrames = true;
        } else if (word == "--hashes") {
            options.hashes.file = arguments.word();
        } else if (word == "--picture") {
            options.hashes.pictureFrame = arguments.count();
            options.hashes.pictureFile = arguments.word();
        } else if (path.empty() && !word.starts_with("--")) {
            path = word;
        } else {
            throw std::runtime_error(kUsage);
        }
    }
    if (path.empty()) throw std::runtime_error(kUsage);

    std::ifstream file;
    // For "-" the file is never opened. An unopened stream has no error set, so it passes the next
    // check, and `is_open` later selects standard input.
    if (path != "-") file.open(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    requirePackage(options.assets);
    Session session(options, print);
    Script(session).play(file.is_open() ? file : std::cin);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        run({argc, argv});
        // Also reached when the game quits by itself, since `Script::play` returns normally then.
        return EXIT_SUCCESS;
    } catch (const std::runtime_error& error) {
        std::cerr << "playtest: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
