#pragma once

#include <functional>

#include "assetgen/hair/Sheet.h"

namespace assetgen::hair {

/// How hair falls. The numbers are those in the pictures' names.
enum class Style {
    Natural = 1,
    BigCurls = 2,
    Ringlets = 3,
    Crimped = 4,
    Coils = 5,
    Straight = 8,
    /// These two are seen only at the wash station.
    Wet,
    Messy,
};

/// A mass of hair that falls between two guide lines. A lane is a place between them, from 0 at
/// the inner guide to 1 at the outer one.
struct Fall {
    /// The points that the guides pass through, as many for one as for the other.
    Curve inner, outer;
    /// The y at which each lane ends.
    std::function<float(float lane)> hem;
    /// How many locks lie side by side.
    int locks = 4;
    /// The lanes in which ringlets hang.
    std::vector<float> ringlets;
    /// No coil stands to the right of this point or above it.
    Point limit{kMiddle - 6, 124};
    /// The y below which the hair leaves the head and is free to wave or curl.
    float freeBelow = 250;
    /// The size of waves and curls, as against those of long hair.
    float scale = 1;
    /// How much of the wave a lane may have at a height, from 0 to 1.
    std::function<float(float lane, float y)> freedom = [](float, float) { return 1.0f; };
    /// How far below `freeBelow` a lane's ringlet starts to wind.
    std::function<float(float lane)> ringletDrop = [](float lane) { return 70 - 50 * lane; };
    /// The angle, anticlockwise, by which the ends of a lane turn under.
    std::function<float(float lane)> turnUnder = [](float) { return 0.0f; };
};

void paintFall(Sheet& sheet, const Fall& fall, Style style, Dice& dice);

/// Cuts hair of the left side off at the middle of the head, in a dark line.
void endAtParting(Sheet& sheet);

/// Paints hair combed smoothly from the guides' first points to their last, without loose ends.
void paintSweep(Sheet& sheet, const Curve& inner, const Curve& outer, int locks, Dice& dice);

}  // namespace assetgen::hair
