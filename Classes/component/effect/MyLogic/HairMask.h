#pragma once

#include <array>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/render/Image.h"

// The hair mask is a picture of the design area, a pixel to a point, in which each section of the
// hair has a flat colour. The red byte of a pixel names the section.

/// One of the five sections of the hair, as the mask knows it.
struct MaskSection {
    const char* bone;
    /// The highest red that means this section; the lowest is one above the previous section's.
    std::uint8_t level;
    engine::Rgb maskColor;
    /// Where its bone stands in the design area.
    engine::Vec2 origin;
};

/// Where sections overlap, the earlier wins.
inline constexpr std::array<MaskSection, 5> kMaskSections{{
    {"chushi_1_1", 15, {10, 0, 140}, {283, 432}},
    {"chushi_1_2", 60, {60, 200, 61}, {276, 462}},
    {"chushi_1_3", 120, {120, 43, 61}, {509, 432}},
    {"chushi_1_4", 180, {180, 115, 61}, {495, 467}},
    {"chushi_1_5", 255, {250, 115, 61}, {384, 452}},
}};

/// Draws a mask of the model's hair as it is now, writes it to the scratch file and reads it back.
/// Null when the file can't be written or read.
engine::Ref<engine::Image> buildHairMask(const engine::Armature& model);

/// Has the software renderer build the mask's program for drawing, which the first rebuild would
/// otherwise do, in a frame of its own.
void prepareHairMask(const engine::Armature& model);
