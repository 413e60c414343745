#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

class SvgLibrary;
class Variables;

/// Which elements of an SVG to draw, by id.
struct Selection {
    /// Empty for the whole picture.
    std::set<std::string> layers;
    std::set<std::string> hidden;
};

/// Plain SVG: no variables, includes or repeats are left.
struct ExpandedSvg {
    std::string text;
    /// The pictures of the package that it shows.
    std::vector<std::string> needs;
};

/// Expands the selected elements of a source and whatever they refer to, and nothing else: so an
/// edit to one layer leaves the text of the others as it was.
ExpandedSvg expandSvg(SvgLibrary& library, const std::filesystem::path& file,
                      const Variables& variables, const Selection& selection);

}  // namespace assetgen
