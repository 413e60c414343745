#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

using Json = nlohmann::ordered_json;

/// Named values and the `${name:helper}` references to them. A copy is cheap and makes an inner
/// scope. An unknown name throws.
class Variables {
public:
    /// A scope that sees `outer`, which must outlive it.
    explicit Variables(const Variables* outer = nullptr) : outer_(outer) {}

    void set(const std::string& name, Json value);

    /// Sets a variable for each field of a set, given by name or as a reference.
    void use(const std::string& set);

    /// The text with each reference replaced.
    std::string substitute(std::string_view text) const;

    /// Substitutes in every string of the value. A string that is just one reference becomes
    /// whatever that refers to, be it a number, a list or a set.
    Json resolve(const Json& value) const;

    /// One scope for each entry of a list, with `name` and `name_index` set. The list may be given
    /// as it is, by name, as a range "1..4" or as words.
    std::vector<Variables> each(const std::string& name, const Json& list) const;

private:
    const Json* find(std::string_view path) const;
    Json evaluate(std::string_view reference) const;
    Json entries(const Json& list) const;

    const Variables* outer_;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> values_;
};

}  // namespace assetgen
