#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

/// A picture in memory: never empty, top row first, alpha not premultiplied.
class Image : public Object {
public:
    /// Larger pictures are taken for damaged ones.
    static constexpr int kMaxSide = 8192;

    /// Reads a PNG or JPEG file; null, and reported, when it is missing or damaged.
    static Ref<Image> load(const std::string& name);
    Image(int width, int height, Rgba fill = {});

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// A place outside the picture reads the nearest edge pixel.
    Rgba getPixel(int column, int row) const;
    std::span<Rgba> getPixels() { return pixels_; }
    std::span<const Rgba> getPixels() const { return pixels_; }

    void flipVertically();
    /// Writes a PNG, favouring speed over size, to a full path. A failure is logged.
    bool savePng(const std::string& path, bool withAlpha = true) const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace engine
