/*
 * Converts between JSON values and recipe text, and applies the helpers of a reference. A number
 * may arrive as a JSON number or as a string that spells one, so calculations go through toNumber
 * and output through toText. applyHelper builds on both: the first word of the call picks the
 * helper, which then takes the value as a colour, a number or text.
 */
#include "assetgen/recipe/Values.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "assetgen/picture/Colour.h"

namespace assetgen {
namespace {

// These stand in for an amount that the call leaves out: "dark" equals "dark 0.25".
constexpr double kDefaultDark = 0.25;
constexpr double kDefaultLight = 0.4;
constexpr double kDefaultMix = 0.5;

}  // namespace

std::string toText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_number_float()) return value.dump();
    // Ten digits hide binary rounding: 0.1 + 0.2 is written as 0.3, and 3.0 as 3.
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value.get<double>());
    return text;
}

double toNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    const std::string text = toText(value);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" leaves `end` at the p and
    // throws. Empty text needs its own test, since there `end` already points at the terminator.
    if (text.empty() || *end != '\0') throw std::runtime_error("\"" + text + "\" is not a number");
    return number;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

Json applyHelper(const Json& value, const std::string& call) {
    const std::vector<std::string> words = splitWords(call);
    const auto word = [&](std::size_t index) {
        if (index >= words.size()) throw std::runtime_error("\"" + call + "\" lacks an argument");
        return words[index];
    };
    const auto amount = [&](std::size_t index, double standard) {
        const double given = index < words.size() ? toNumber(words[index]) : standard;
        if (given < 0 || given > 1)
            throw std::runtime_error("\"" + call + "\": amounts run from 0 to 1");
        return given;
    };
    const std::string helper = word(0);
    const std::string text = toText(value);

    if (helper == "dark") return darken(Colour::parse(text), amount(1, kDefaultDark)).hex();
    if (helper == "light") return lighten(Colour::parse(text), amount(1, kDefaultLight)).hex();
    if (helper == "mix")
        return mix(Colour::parse(text), Colour::parse(word(1)), amount(2, kDefaultMix)).hex();
    if (helper == "plus") return toNumber(value) + toNumber(word(1));
    if (helper == "times") return toNumber(value) * toNumber(word(1));
    if (helper == "pad") {
        // "pad 3" on 7 gives 3 - 1 = 2 zeros, so 007. The subtraction is done in double, so a
        // longer text gives a negative number, not a huge unsigned one, and stays as it is.
        const double missing = toNumber(word(1)) - text.size();
        return std::string(missing > 0 ? missing : 0, '0') + text;
    }
    throw std::runtime_error("unknown helper \"" + helper + "\"");
}

}  // namespace assetgen
