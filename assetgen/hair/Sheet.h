#pragma once

#include <functional>
#include <vector>

#include "assetgen/hair/Lock.h"
#include "assetgen/picture/Image.h"

namespace assetgen::hair {

/// One pixel of hair before it has a colour.
struct Shade {
    float alpha = 0;
    float tone = 0;
    /// How far down the hair it lies, as a y that varies a little from strand to strand.
    float depth = 0;
    float lane = 0;
    /// How much of it belongs to highlighted locks.
    float highlight = 0;

    /// Lays another pixel over this one.
    void cover(const Shade& top);
};

/// Hair as shading and coverage over the design area: drawn once, then dyed in each colour.
class Sheet {
public:
    Shade& at(int x, int y) { return shades_[y * kSheetWidth + x]; }
    const Shade& at(int x, int y) const { return shades_[y * kSheetWidth + x]; }

    /// Paints a lock with its strands, gloss and outline, and its shadow on what is there.
    void paint(const Lock& lock, const Finish& finish);
    /// Lays other hair over this.
    void cover(const Sheet& top);
    /// Keeps of each pixel the share, from 0 to 1, that the function gives for its centre.
    void keep(const std::function<float(Point)>& share);
    /// Removes what would be hidden by a picture that lies over the sheet from its top left corner.
    void hideBehind(const Image& picture);
    /// Adds what the function gives to the tone of each pixel.
    void relight(const std::function<float(Point)>& change);
    /// Replaces each tone with what the function makes of it.
    void retone(const std::function<float(float)>& change);
    /// Draws a firmer line around the whole shape.
    void outline();
    /// Adds a soft shadow beneath, to fall on the skin or on other hair.
    void castShadow();
    void mirror();

private:
    std::vector<float> blurredAlpha(int radius) const;

    std::vector<Shade> shades_ = std::vector<Shade>(kSheetWidth * kSheetHeight);
    int locksPainted_ = 0;
};

}  // namespace assetgen::hair
