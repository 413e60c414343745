#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "engine/math/Color.h"

namespace engine {

/// Decodes a PNG (not interlaced) or JPEG file a few rows at a time, from the top, so that a large
/// picture need never be in memory twice. A file that is missing or damaged is reported.
class PictureReader {
public:
    /// What one picture may take once decoded: room to spare over our largest, the map's 3584 by
    /// 1136, which takes 16 MB. A larger picture is taken for a damaged file.
    static constexpr std::size_t kMaxDecodedBytes = 32 << 20;

    /// Null on failure.
    static std::unique_ptr<PictureReader> open(const std::string& name);
    /// Reports nothing: null on failure, for the caller to report.
    static std::unique_ptr<PictureReader> openQuietly(const std::string& path);
    virtual ~PictureReader() = default;

    int getWidth() const { return static_cast<int>(width_); }
    int getHeight() const { return static_cast<int>(height_); }
    /// Fills the span with the next whole rows; alpha is not premultiplied. After a failure the
    /// reader is of no more use.
    bool read(std::span<Rgba> rows);
    /// As `read`, but reports nothing, so that it may run on any thread: one reader on one thread
    /// at a time.
    bool readQuietly(std::span<Rgba> rows);

protected:
    /// Sets the width and the height.
    virtual bool readHeader(const std::string& bytes) = 0;
    virtual bool readRow(Rgba* row) = 0;

    unsigned width_ = 0;
    unsigned height_ = 0;

private:
    /// Null when the header is damaged or the picture larger than `kMaxDecodedBytes`; reports
    /// nothing.
    static std::unique_ptr<PictureReader> fromBytes(std::string bytes, const std::string& name);

    std::string name_;
    std::string bytes_;
};

}  // namespace engine
