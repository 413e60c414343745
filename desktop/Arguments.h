#pragma once

#include <deque>
#include <string>

#include "engine/math/Geometry.h"

/// Words to be read from left to right: a program's arguments or a line of a script. A word that is
/// absent or of the wrong form throws `std::runtime_error`.
class Arguments {
public:
    /// Without the program's own name.
    Arguments(int argc, char** argv) : words_(argv + 1, argv + argc) {}
    /// Split at blanks.
    explicit Arguments(const std::string& line);

    bool empty() const { return words_.empty(); }
    bool nextStartsWith(char first) const { return !empty() && words_.front().starts_with(first); }

    std::string word();
    float number();
    /// A whole number that is not negative.
    long count();
    /// "WIDTHxHEIGHT", in pixels.
    engine::Size frame();

private:
    std::deque<std::string> words_;
};
