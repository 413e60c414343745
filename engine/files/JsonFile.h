#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// For the engine's file readers only: include it from source files, never from a header.

namespace engine {

/// Converts as the library does, but refuses a number that the type can't hold, which would
/// otherwise be converted with undefined results.
template <class T, class = void>
struct JsonConversion : nlohmann::adl_serializer<T> {};

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct JsonConversion<T> {
    template <class BasicJson>
    static void from_json(const BasicJson& json, T& value) {
        if (!fits(json)) throw std::out_of_range("number out of range: " + json.dump());
        nlohmann::adl_serializer<T>::from_json(json, value);
    }

    template <class BasicJson>
    static void to_json(BasicJson& json, T value) {
        nlohmann::adl_serializer<T>::to_json(json, value);
    }

private:
    template <class BasicJson>
    static bool fits(const BasicJson& json) {
        if (json.is_number_float()) {
            const double number = json.template get_ref<const double&>();
            return number >= std::numeric_limits<T>::lowest() &&
                   number <= std::numeric_limits<T>::max();
        }
        if constexpr (std::is_integral_v<T>) {
            if (json.is_number_unsigned())
                return std::in_range<T>(json.template get_ref<const std::uint64_t&>());
            if (json.is_number_integer())
                return std::in_range<T>(json.template get_ref<const std::int64_t&>());
        }
        return true;
    }
};

/// Objects keep the file's order.
using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                         std::uint64_t, double, std::allocator, JsonConversion>;

/// Deeper than any of our files, and shallow enough for anything that walks or copies a tree.
inline constexpr int kMaxJsonDepth = 100;

/// Far more objects, lists, keys and values than any of our files holds, the largest of them 440:
/// what a reader makes of each, nodes or tracks or bones, is bounded with them.
inline constexpr int kMaxJsonValues = 20'000;

/// Parses JSON that may hold comments. Nothing for text that is malformed, nested more deeply
/// than `kMaxJsonDepth` or of more than `kMaxJsonValues`, which is refused while it is read,
/// before any tree is that deep or that large.
std::optional<Json> parseJson(std::string_view text);

/// Parses a file and hands it to `reader`, which throws on whatever it can't use. A file that is
/// missing, malformed or refused is reported, and the answer is false.
bool readJsonFile(const std::string& name, const std::function<void(const Json&)>& reader);
/// The same, but nothing is reported: for a look ahead at a file whose reader reports it later.
bool readJsonFileQuietly(const std::string& name, const std::function<void(const Json&)>& reader);

/// The member under `key`, or null when there is none; null has no elements and no items.
const Json& memberOf(const Json& object, const char* key);

}  // namespace engine
