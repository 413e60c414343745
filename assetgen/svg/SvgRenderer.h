#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "assetgen/build/Job.h"
#include "assetgen/picture/Image.h"

namespace assetgen {

/// Which area of a picture to draw, and how large.
struct View {
    struct Area {
        double x = 0, y = 0, width = 0, height = 0;
    };

    /// In the whole picture's pixels; it may reach beyond the picture's edges.
    std::optional<Area> crop;
    double scale = 1;
};

/// The name in a "package:" link; nothing for any other link.
std::optional<std::string> packagePicture(std::string_view href);

/// Draws plain SVG, reading its "package:" pictures through `files`.
Image renderSvg(const std::string& svg, const View& view, const JobFiles& files);

}  // namespace assetgen
