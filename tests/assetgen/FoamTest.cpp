#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "assetgen/picture/ImageFiles.h"

namespace assetgen {
namespace {

Image picture(const std::string& name) {
    return readPng(std::filesystem::path(SALON_PACKAGE_DIR) / name);
}

/// The farthest that a picture shows anything from its middle, where a sprite of it is placed.
float reachFromMiddle(const Image& image) {
    float reach = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a <= 8) continue;
            const float across = x + 0.5f - image.width / 2.0f,
                        down = y + 0.5f - image.height / 2.0f;
            reach = std::max(reach, std::hypot(across, down));
        }
    }
    return reach;
}

/// The outline of the eyes, lashes included, as the wash shows them over the picture of her hair.
std::vector<std::pair<float, float>> eyeOutlines() {
    std::vector<std::pair<float, float>> points;
    for (const float middle : {260.0f, 380.0f}) {
        for (int step = 0; step < 90; ++step) {
            const float turn = step * 2 * std::numbers::pi_v<float> / 90;
            points.emplace_back(middle + 38 * std::cos(turn), 324.5f + 31.5f * std::sin(turn));
        }
    }
    return points;
}

/// A foam tool puts a dab of lather where it rubs the unwashed hair and grows it to up to 1.4 times
/// its size: no dab put on that hair may reach an eye.
TEST(FoamTest, LatherOnTheHairLeavesTheEyesClear) {
    float dab = 0;
    for (const std::string scent : {"strawberry", "lemon", "grape"}) {
        dab = std::max(dab,
                       1.4f * reachFromMiddle(picture("content/hair_spa/foam_" + scent + ".png")));
    }
    const auto eyes = eyeOutlines();
    for (int model = 1; model <= 4; ++model) {
        const std::string name =
            "studio/animation/hair_wash/replace/hair_d/" + std::to_string(model) + ".png";
        const Image hair = picture(name);
        float nearest = 1e9f;
        for (int y = 250; y < 420; ++y) {
            for (int x = 150; x < 490; ++x) {
                if (hair.at(x, y).a == 0) continue;
                for (const auto& [eyeX, eyeY] : eyes) {
                    nearest = std::min(nearest, std::hypot(x + 0.5f - eyeX, y + 0.5f - eyeY));
                }
            }
        }
        EXPECT_GT(nearest, dab) << name;
    }
}

}  // namespace
}  // namespace assetgen
