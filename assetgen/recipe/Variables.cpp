/*
 * Finds references in text and JSON and replaces them. substitute hands the inside of each
 * reference to evaluate, which first calls substitute on it, so nested references are settled from
 * the inside out; then it looks up the variable and runs the helpers from left to right. resolve
 * applies this to whole JSON values, and each uses it to make the scopes of a loop. Copied scopes
 * share their values, which are never changed in place: set only swaps the pointer in its own
 * scope.
 */
#include "assetgen/recipe/Variables.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "assetgen/recipe/Values.h"

namespace assetgen {
namespace {

constexpr std::string_view kOpening = "${";
constexpr std::string_view kDefault = "or ";
constexpr auto kNone = std::string_view::npos;

/// The brace that closes the reference which opens at `start`.
std::size_t closingBrace(std::string_view text, std::size_t start) {
    int depth = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return i;
    }
    throw std::runtime_error("no closing brace in " + std::string(text.substr(start, 40)));
}

/// Removes and returns the text up to the separator.
std::string_view take(std::string_view& text, char separator) {
    const std::size_t end = text.find(separator);
    const std::string_view first = text.substr(0, end);
    // Without the test, npos + 1 would wrap to 0 and remove nothing, and the loops in find and
    // evaluate would never end.
    text.remove_prefix(end == kNone ? text.size() : end + 1);
    return first;
}

const Json* member(const Json& value, const std::string& key) {
    if (value.is_object()) return value.contains(key) ? &value[key] : nullptr;
    // Places count from 1, so "2" is value[1]. strtoul gives 0 for a key that is not a number,
    // which the lower bound rejects.
    const std::size_t place = std::strtoul(key.c_str(), nullptr, 10);
    return value.is_array() && place >= 1 && place <= value.size() ? &value[place - 1] : nullptr;
}

}  // namespace

void Variables::set(const std::string& name, Json value) {
    values_[name] = std::make_shared<const Json>(std::move(value));
}

void Variables::use(const std::string& name) {
    Json fields = resolve(name);
    if (fields.is_string()) fields = evaluate(toText(fields));
    if (!fields.is_object()) throw std::runtime_error("\"" + name + "\" is not a set of variables");
    for (const auto& [key, value] : fields.items()) {
        set(key, value);
    }
}

const Json* Variables::find(std::string_view path) const {
    std::string_view rest = path;
    const auto entry = values_.find(take(rest, '.'));
    // The first part of the path alone chooses the scope. If this scope has an `a` without a `b`,
    // "a.b" is not found, even where the outer scope has one.
    if (entry == values_.end()) return outer_ ? outer_->find(path) : nullptr;
    const Json* value = entry->second.get();
    while (value && !rest.empty()) {
        value = member(*value, std::string(take(rest, '.')));
    }
    return value;
}

Json Variables::evaluate(std::string_view reference) const {
    const std::string flat = substitute(reference);
    std::string_view rest = flat;
    const std::string name(take(rest, ':'));

    std::optional<Json> value;
    if (const Json* found = find(name)) {
        value = *found;
    } else if (name.find_first_of("#-0123456789") == 0) {
        // A literal, so that helpers work without a variable, as in "7:pad 3".
        value = Json(name);
    }
    while (!rest.empty()) {
        const std::string call(take(rest, ':'));
        // While there is no value, helpers are skipped until a default supplies one. Without w,
        // "w:or 4:times 2" gives 8, but "w:times 2:or 4" gives 4.
        if (call.starts_with(kDefault)) {
            if (!value) value = Json(call.substr(kDefault.size()));
        } else if (value) {
            value = applyHelper(*value, call);
        }
    }
    if (!value) throw std::runtime_error("unknown variable \"" + name + "\"");
    return *value;
}

std::string Variables::substitute(std::string_view text) const {
    std::string result;
    for (std::size_t start = text.find(kOpening); start != kNone; start = text.find(kOpening)) {
        const std::size_t end = closingBrace(text, start);
        result += text.substr(0, start);
        // What a reference yields goes straight into the result and is not searched for references
        // again.
        result += toText(evaluate(text.substr(0, end).substr(start + kOpening.size())));
        text.remove_prefix(end + 1);
    }
    return result += text;
}

Json Variables::resolve(const Json& value) const {
    if (value.is_string()) {
        const std::string_view text = value.get_ref<const std::string&>();
        // "${a}${b}" also starts with a reference, but that one closes before the end, so the
        // whole becomes text.
        if (text.starts_with(kOpening) && closingBrace(text, 0) == text.size() - 1) {
            return evaluate(text.substr(0, text.size() - 1).substr(kOpening.size()));
        }
        return substitute(text);
    }
    Json result = value;
    if (result.is_structured()) {
        for (Json& entry : result) {
            entry = resolve(entry);
        }
    }
    return result;
}

Json Variables::entries(const Json& list) const {
    const Json resolved = resolve(list);
    if (resolved.is_structured()) return resolved;
    const std::string text = toText(resolved);
    if (const std::size_t dots = text.find(".."); dots != kNone) {
        Json range = Json::array();
        const double last = toNumber(text.substr(dots + 2));
        // "1..4" gives 1, 2, 3 and 4; "3..1" gives an empty list.
        for (int i = static_cast<int>(toNumber(text.substr(0, dots))); i <= last; ++i) {
            range.push_back(i);
        }
        return range;
    }
    const std::vector<std::string> words = splitWords(text);
    // A single word is evaluated as a reference, so an unknown name throws, while several words
    // are plain text and not looked up. Empty text gives no entries.
    const Json entries = words.size() == 1 ? evaluate(text) : Json(words);
    return entries.is_structured() ? entries : Json::array({entries});
}

std::vector<Variables> Variables::each(const std::string& name, const Json& list) const {
    std::vector<Variables> scopes;
    for (const Json& entry : entries(list)) {
        Variables& scope = scopes.emplace_back(*this);
        scope.set(name, entry);
        // The new scope is already counted, so indexes start at 1. The reference to it holds only
        // until the next emplace_back may move the scopes.
        scope.set(name + "_index", scopes.size());
    }
    return scopes;
}

}  // namespace assetgen
