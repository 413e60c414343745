/*
 * Turns property list XML into a tree of Property values. loadPropertyList parses the text and
 * hands the first element under plist to readValue, which calls itself for nested containers.
 * Scalars stay text until a caller asks for a number, flag or point, so a value of the wrong type
 * falls back there and does not fail the load.
 */
#include "engine/files/PropertyList.h"

#include <cstdio>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 32;

Property readValue(pugi::xml_node element, int depth) {
    const std::string tag = element.name();
    if (tag == "true" || tag == "false") return {.text = tag};
    if (tag != "array" && tag != "dict") return {.text = element.child_value()};

    Property list{.kind = tag == "dict" ? Property::Kind::Dictionary : Property::Kind::Array};
    // Bounds the recursion: a container 32 levels below the root comes back without its entries.
    if (depth == kMaxDepth) return list;
    std::string key;
    for (const pugi::xml_node child : element.children()) {
        if (child.name() == std::string_view("key")) {
            key = child.child_value();
        } else {
            list.entries.push_back(readValue(child, depth + 1));
            list.entries.back().key = key;
        }
    }
    return list;
}

}  // namespace

const Property* Property::find(std::string_view entryKey) const {
    // With duplicate keys the first entry wins; the pointer holds only while entries stays
    // unchanged.
    const auto entry = std::ranges::find(entries, entryKey, &Property::key);
    return entry == entries.end() ? nullptr : &*entry;
}

float Property::asNumber() const {
    const float number = std::strtof(text.c_str(), nullptr);
    return std::isfinite(number) ? number : 0;
}

Vec2 Property::asPoint() const {
    Vec2 point;
    const bool whole = std::sscanf(text.c_str(), " {%f ,%f }", &point.x, &point.y) == 2;
    // The length is infinite or NaN if either coordinate is, so one test covers both.
    return whole && std::isfinite(point.length()) ? point : Vec2{};
}

std::optional<Property> loadPropertyList(const std::string& name) {
    const auto text = files().read(name, FileSystem::kMaxTextBytes);
    if (!text) return std::nullopt;
    pugi::xml_document document;
    const bool parsed = document.load_buffer(text->data(), text->size());
    const pugi::xml_node root = document.child("plist").first_child();
    if (parsed && root) return readValue(root, 0);
    reportBadFile(name);
    return std::nullopt;
}

}  // namespace engine
