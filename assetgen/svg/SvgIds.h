#pragma once

#include <functional>
#include <pugixml.hpp>
#include <set>
#include <string>

namespace assetgen {

/// Visits the element and every element below it.
void forEachElement(pugi::xml_node element, const std::function<void(pugi::xml_node)>& visit);

/// The ids that the tree refers to but doesn't hold.
std::set<std::string> danglingReferences(pugi::xml_node tree);

/// Puts the prefix before every id in the tree, and before the references to those ids.
void prefixIds(pugi::xml_node tree, const std::string& prefix);

}  // namespace assetgen
