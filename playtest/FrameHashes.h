#pragma once

#include <fstream>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

/// Writes a hash of each drawn frame's pixels, a line a frame: the frame's number, the scene and
/// the hash. Two runs of the same script and seed that draw the same pictures write the same
/// lines, so a frame that differs can be found by comparing the files. It can also keep one
/// frame's picture as a PNG.
class FrameHashes {
public:
    struct Options {
        /// Empty for no hashes.
        std::string file;
        /// The number of the frame whose picture is kept, and where; none when the file is empty.
        long pictureFrame = 0;
        std::string pictureFile;
    };

    /// Throws `std::runtime_error` when a file can't be written.
    explicit FrameHashes(const Options& options);

    bool isWanted() const { return hashes_.is_open() || !pictureFile_.empty(); }
    /// Reads back the frame just drawn, whose number that is.
    void add(long frame, const engine::Rect& viewport);

private:
    std::ofstream hashes_;
    long pictureFrame_;
    std::string pictureFile_;
    engine::Ref<engine::Image> pixels_;
};
