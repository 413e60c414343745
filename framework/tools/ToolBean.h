#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

/// What a tool's operate logic works on and with: the model, and cells of the tool's table row.
struct ToolBean {
    /// The model.
    engine::Weak<engine::Node> node;
    std::string boneName;
    std::string brushPath;
    /// The picture that the tool paints, or the type of the items that it offers in the grid.
    std::string targetPath;
    std::string particle;
    std::string soundLoop;
    std::string soundClick;
};

/// The entries of a cell written "{a,b,c}": the text between the first braces, cut at every comma.
/// There are none when the braces are missing or empty.
std::vector<std::string> splitBraced(const std::string& cell);
