#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"

namespace engine {

/// A value of an XML property list, with all that it holds.
struct Property {
    enum class Kind { Scalar, Array, Dictionary };

    Kind kind = Kind::Scalar;
    /// What it is known by in its dictionary.
    std::string key;
    /// A scalar as it is written; "true" or "false" for a flag.
    std::string text;
    /// The entries of an array or a dictionary.
    std::vector<Property> entries;

    const Property* find(std::string_view entryKey) const;
    /// 0 unless it is a finite number.
    float asNumber() const;
    bool asBool() const { return text == "true"; }
    /// From "{x,y}"; (0, 0) for any other text.
    Vec2 asPoint() const;
};

/// The root value; nothing for a file that is missing or damaged, which is reported.
std::optional<Property> loadPropertyList(const std::string& name);

}  // namespace engine
