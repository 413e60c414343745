#pragma once

#include <vector>

#include "assetgen/hair/Sheet.h"
#include "assetgen/picture/Colour.h"
#include "assetgen/picture/Image.h"

namespace assetgen::hair {

/// One colour of hair, with its shadows and its sheen.
struct Tint {
    Colour dark, main, light;
};

/// The heights between which a mixed colour runs from its first tint to its last.
struct Run {
    float top = 0, bottom = 1;
};

/// Turns the shading of a sheet into colour.
class Dye {
public:
    /// Where on the hair the tints go.
    enum class Spread { Down, Across, Highlights };

    Dye(const std::vector<Tint>& tints, Spread spread);

    /// Colours an area of the sheet.
    Image apply(const Sheet& sheet, const PixelRect& area, Run run) const;

private:
    Spread spread_;
    /// Rows of colours by tone, one row for each step from the first tint to the last.
    std::vector<std::vector<Rgba>> rows_;
};

}  // namespace assetgen::hair
