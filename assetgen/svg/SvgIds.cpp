/*
 * Reads and rewrites the ids and links of an SVG tree through one shared walk, renameReferences,
 * which passes each linked id to a function. danglingReferences hands it a function that records
 * unknown ids and returns them unchanged, while prefixIds hands it one that adds the prefix. Both
 * gather the tree's ids first, to tell links within the tree from links that leave it.
 */
#include "assetgen/svg/SvgIds.h"

#include <string_view>

namespace assetgen {
namespace {

using Renamer = std::function<std::string(const std::string&)>;

/// Passes the id in each `url(#id)` through the function.
std::string renameUrls(std::string text, const Renamer& rename) {
    constexpr std::string_view kUrl = "url(";
    for (std::size_t at = text.find(kUrl); at != std::string::npos; at = text.find(kUrl, at + 1)) {
        const std::size_t hash = text.find_first_not_of("'\" ", at + kUrl.size());
        // Skips links to something other than an id, such as url(a.png).
        if (hash == std::string::npos || text[hash] != '#') continue;
        // In url('#a') the hash is at 5 and the closing quote at 7, so the length is 7 - 5 - 1 =
        // 1.
        const std::size_t length = text.find_first_of("'\" )", hash) - hash - 1;
        text.replace(hash + 1, length, rename(text.substr(hash + 1, length)));
    }
    return text;
}

void renameReferences(pugi::xml_node tree, const Renamer& rename) {
    forEachElement(tree, [&](pugi::xml_node element) {
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view value = attribute.value();
            if (value.starts_with('#') && std::string_view(attribute.name()) == "href") {
                attribute = ('#' + rename(std::string(value.substr(1)))).c_str();
            } else if (value.find("url(") != std::string_view::npos) {
                attribute = renameUrls(std::string(value), rename).c_str();
            }
        }
        // A style sheet holds its links in the element's text, not in attributes.
        if (std::string_view(element.name()) == "style") {
            element.text() = renameUrls(element.text().get(), rename).c_str();
        }
    });
}

std::set<std::string> idsIn(pugi::xml_node tree) {
    std::set<std::string> ids;
    forEachElement(tree, [&](pugi::xml_node element) {
        if (const auto id = element.attribute("id")) ids.insert(id.value());
    });
    return ids;
}

}  // namespace

void forEachElement(pugi::xml_node element, const std::function<void(pugi::xml_node)>& visit) {
    visit(element);
    for (pugi::xml_node child : element) {
        if (child.type() == pugi::node_element) forEachElement(child, visit);
    }
}

std::set<std::string> danglingReferences(pugi::xml_node tree) {
    const std::set<std::string> ids = idsIn(tree);
    std::set<std::string> dangling;
    renameReferences(tree, [&](const std::string& id) {
        if (!ids.contains(id)) dangling.insert(id);
        return id;
    });
    return dangling;
}

void prefixIds(pugi::xml_node tree, const std::string& prefix) {
    const std::set<std::string> ids = idsIn(tree);
    // A link to an id outside the tree keeps its name, so that the surrounding document can still
    // meet it.
    renameReferences(tree,
                     [&](const std::string& id) { return ids.contains(id) ? prefix + id : id; });
    forEachElement(tree, [&](pugi::xml_node element) {
        if (auto id = element.attribute("id")) id = (prefix + id.value()).c_str();
    });
}

}  // namespace assetgen
