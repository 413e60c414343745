/*
 * Takes words off the front of a queue, so the order of the calls decides what each word means.
 * Typed reads go through `word` and then `parse`; one that fails has already used up its word,
 * which `refuse` quotes in the exception.
 */
#include "desktop/Arguments.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int kLeastFrameSide = 64;
constexpr int kGreatestFrameSide = 8192;

template <class Number>
std::optional<Number> parse(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // The whole text must be used up: "12px" stops at "p" and gives nothing, as does an empty
    // text.
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

[[noreturn]] void refuse(const std::string& word, const char* wanted) {
    throw std::runtime_error("'" + word + "' is not " + wanted);
}

}  // namespace

Arguments::Arguments(const std::string& line) {
    std::istringstream stream(line);
    for (std::string word; stream >> word;) words_.push_back(word);
}

std::string Arguments::word() {
    if (empty()) throw std::runtime_error("an argument is missing");
    std::string first = std::move(words_.front());
    words_.pop_front();
    return first;
}

float Arguments::number() {
    const std::string text = word();
    const auto value = parse<float>(text);
    // `from_chars` also accepts "inf" and "nan".
    if (!value || !std::isfinite(*value)) refuse(text, "a number");
    return *value;
}

long Arguments::count() {
    const std::string text = word();
    const auto value = parse<long>(text);
    if (!value || *value < 0) refuse(text, "a whole number");
    return *value;
}

engine::Size Arguments::frame() {
    const std::string text = word();
    const auto side = [&](std::string_view digits) {
        // What isn't a number becomes 0, which the range check then refuses.
        const int pixels = parse<int>(digits).value_or(0);
        if (pixels < kLeastFrameSide || pixels > kGreatestFrameSide) {
            refuse(text, "a frame size such as 640x960");
        }
        return static_cast<float>(pixels);
    };
    const std::size_t cross = text.find('x');
    // "640x960" splits into "640" and "960"; without an "x" the second side is empty and so
    // refused.
    return {side(text.substr(0, cross)), side(cross == text.npos ? "" : text.substr(cross + 1))};
}
