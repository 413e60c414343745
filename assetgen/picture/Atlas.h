#pragma once

#include <string>
#include <vector>

#include "assetgen/picture/Image.h"

namespace assetgen {

/// Pictures, trimmed and packed into one page.
class Atlas {
public:
    struct Region {
        std::string name;
        /// Where it lies on the page.
        PixelRect rect;
        /// Where it lay in its untrimmed picture.
        PixelRect source;
        Image pixels;
    };

    /// Throws if the picture shows nothing.
    void add(const std::string& name, const Image& picture);

    /// Gives every region its place and returns the page.
    Image pack();

    const std::vector<Region>& regions() const { return regions_; }

private:
    std::vector<Region> regions_;
};

}  // namespace assetgen
