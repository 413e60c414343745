/*
 * Reduces ten girls of the built package to two colours each and checks that the six on the map
 * differ from one another and from the four in the chooser. looksOf cuts the face and the front
 * hair out of a girl's atlas page, typicalColour takes their medians, and alike compares two girls
 * by distance in RGB.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "assetgen/build/Files.h"
#include "assetgen/picture/ImageFiles.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

/// The typical colour of a picture's opaque pixels: the median of each channel.
struct Colour {
    int r, g, b;

    double distance(const Colour& other) const {
        return std::hypot(r - other.r, g - other.g, b - other.b);
    }
};

/// What tells one figure from another at a glance: her skin and her hair.
struct Looks {
    std::string folder;
    Colour skin, hair;
};

Colour typicalColour(const Image& sheet, const nlohmann::json& rect) {
    std::vector<int> channels[3];
    const int left = rect[0], top = rect[1], width = rect[2], height = rect[3];
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const Rgba pixel = sheet.at(x, y);
            // Leaves out the empty corners of the rectangle and the half-clear edges, whose colour
            // would pull the median away.
            if (pixel.a < 250) continue;
            channels[0].push_back(pixel.r);
            channels[1].push_back(pixel.g);
            channels[2].push_back(pixel.b);
        }
    }
    int median[3];
    for (int c = 0; c < 3; ++c) {
        auto& values = channels[c];
        // An ASSERT can't be used in a function that returns a value, so an empty region is
        // reported here and the return keeps the median from indexing an empty vector.
        EXPECT_FALSE(values.empty());
        if (values.empty()) return {};
        // Only the middle element has to be in its sorted place; of four values it is the third
        // smallest.
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        median[c] = values[values.size() / 2];
    }
    return {median[0], median[1], median[2]};
}

Looks looksOf(const std::string& folder) {
    const fs::path dir = fs::path(SALON_PACKAGE_DIR) / "studio/animation" / folder;
    const auto atlas = nlohmann::json::parse(readFile(dir / "skeleton.atlas"));
    const auto& page = atlas["pages"][0];
    const Image sheet = readPng(dir / page["image"].get<std::string>());
    const auto& regions = page["regions"];
    return {folder, typicalColour(sheet, regions["face"]["rect"]),
            typicalColour(sheet, regions["hair_front"]["rect"])};
}

/// Two girls are twins when both their skin and their hair are all but the same colour.
bool alike(const Looks& one, const Looks& other) {
    // Both limits must be met: skins 10 apart in each channel are about 17 apart and pass as the
    // same, but hair 30 apart in each channel is about 52 apart, so those girls differ.
    return one.skin.distance(other.skin) < 24 && one.hair.distance(other.hair) < 48;
}

TEST(FiguresTest, EveryGirlOnTheMapIsSomeoneElse) {
    std::vector<Looks> map, chooser;
    for (int n = 0; n <= 5; ++n) map.push_back(looksOf("map/model_" + std::to_string(n)));
    for (int n = 1; n <= 4; ++n) chooser.push_back(looksOf("choose/model_" + std::to_string(n)));
    for (std::size_t i = 0; i < map.size(); ++i) {
        for (std::size_t j = i + 1; j < map.size(); ++j) {
            EXPECT_FALSE(alike(map[i], map[j])) << map[i].folder << " and " << map[j].folder;
        }
        for (const Looks& girl : chooser) {
            EXPECT_FALSE(alike(map[i], girl)) << map[i].folder << " and " << girl.folder;
        }
    }
}

}  // namespace
}  // namespace assetgen
