#pragma once

#include <string>
#include <string_view>

namespace assetgen {

/// An opaque colour, each channel from 0 to 1.
struct Colour {
    double r = 0, g = 0, b = 0;

    /// Reads "#rgb" or "#rrggbb"; throws on anything else.
    static Colour parse(std::string_view text);
    /// As "#rrggbb".
    std::string hex() const;
};

Colour mix(const Colour& from, const Colour& to, double amount);

/// A shade that grows richer and warmer as it darkens, rather than grey. The amount is 0 to 1.
Colour darken(const Colour& colour, double amount);

/// A tint towards white. The amount is 0 to 1.
Colour lighten(const Colour& colour, double amount);

}  // namespace assetgen
