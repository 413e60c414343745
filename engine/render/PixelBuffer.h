#pragma once

#include <cstddef>
#include <span>

#include "engine/math/Color.h"

namespace engine {

/// Pixels that are left unset when they are made. A large buffer is mapped from the system on its
/// own, so that it goes straight back when it is freed, from whichever thread, instead of staying
/// with the allocator: a scene's pictures pass through such buffers on their way to the graphics
/// card, and what the program holds should follow what it keeps.
class PixelBuffer {
public:
    explicit PixelBuffer(std::size_t count);
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    ~PixelBuffer();

    std::span<Rgba> get() { return {pixels_, count_}; }
    std::span<const Rgba> get() const { return {pixels_, count_}; }

private:
    std::size_t count_;
    bool mapped_;
    Rgba* pixels_;
};

}  // namespace engine
