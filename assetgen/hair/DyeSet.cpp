/*
 * Reads the JSON colour table into one list of dyes for each kind, in the table's order, and looks
 * them up by kind and number.
 */
#include "assetgen/hair/DyeSet.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "assetgen/build/Files.h"

namespace assetgen::hair {
namespace {

Colour colourOf(const nlohmann::json& text) {
    return Colour::parse(text.get<std::string>());
}

Dye dyeOf(const nlohmann::json& entry, DyeKind kind) {
    if (kind != DyeKind::Mixed) {
        const Tint tint{colourOf(entry.at("dark")), colourOf(entry.at("main")),
                        colourOf(entry.at("light"))};
        return {{tint}, kind == DyeKind::Single ? Dye::Spread::Down : Dye::Spread::Highlights};
    }
    // A mixed entry lists only main colours, so the shadows and sheen are derived from each.
    std::vector<Tint> tints;
    for (const nlohmann::json& text : entry.at("colours")) {
        const Colour main = colourOf(text);
        tints.push_back({darken(main, 0.44), main, lighten(main, 0.45)});
    }
    // Any value but "across" means down, though the key must be present.
    return {tints, entry.at("runs") == "across" ? Dye::Spread::Across : Dye::Spread::Down};
}

}  // namespace

DyeSet::DyeSet(const std::filesystem::path& table) {
    const nlohmann::json lists = nlohmann::json::parse(readFile(table));
    for (const auto& [kind, name] :
         {std::pair(DyeKind::Single, "single"), std::pair(DyeKind::Mixed, "mixed"),
          std::pair(DyeKind::Highlight, "highlight")}) {
        // The lookup wraps by countOf, so a shorter list would leave numbers without a dye, and a
        // longer one dyes without a number.
        if (std::ssize(lists.at(name)) != countOf(kind)) {
            throw std::runtime_error("there must be " + std::to_string(countOf(kind)) + " " + name +
                                     " hair colours");
        }
        for (const nlohmann::json& entry : lists.at(name)) {
            dyes_[static_cast<int>(kind)].push_back(dyeOf(entry, kind));
        }
    }
}

const Dye& DyeSet::operator[](DyeId id) const {
    // Single dye 9 gives (9 - 1) % 8 = 0, the first again. Number 0 would give -1, for which at()
    // throws.
    return dyes_[static_cast<int>(id.kind)].at((id.number - 1) % countOf(id.kind));
}

}  // namespace assetgen::hair
