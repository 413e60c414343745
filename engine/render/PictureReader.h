#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/math/Color.h"

namespace engine {

/// Decodes a PNG (not interlaced) or JPEG file a few rows at a time, from the top, so that a large
/// picture need never be in memory twice. A file that is missing or damaged is reported.
class PictureReader {
public:
    /// Null on failure.
    static std::unique_ptr<PictureReader> open(const std::string& name);
    virtual ~PictureReader() = default;

    int getWidth() const { return static_cast<int>(width_); }
    int getHeight() const { return static_cast<int>(height_); }
    /// Fills the span with the next whole rows; alpha is not premultiplied. After a failure the
    /// reader is of no more use.
    bool read(std::span<Rgba> rows);

protected:
    /// Sets the width and the height.
    virtual bool readHeader(const std::string& bytes) = 0;
    virtual bool readRow(Rgba* row) = 0;

    unsigned width_ = 0;
    unsigned height_ = 0;

private:
    std::string name_;
    std::string bytes_;
};

}  // namespace engine
