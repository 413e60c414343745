#include "engine/render/PixelBuffer.h"

#include <sys/mman.h>

#include <new>

namespace engine {
namespace {

/// Below this the allocator does better, and keeps little.
constexpr std::size_t kLeastMappedBytes = 256 * 1024;

}  // namespace

PixelBuffer::PixelBuffer(std::size_t count)
    : count_(count), mapped_(count * sizeof(Rgba) >= kLeastMappedBytes) {
    void* memory = nullptr;
    if (mapped_) {
        memory = mmap(nullptr, count * sizeof(Rgba), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
    } else {
        memory = ::operator new(count * sizeof(Rgba));
    }
    // Rgba is an aggregate, so its objects begin to live in the new storage of themselves.
    pixels_ = static_cast<Rgba*>(memory);
}

PixelBuffer::~PixelBuffer() {
    if (mapped_) {
        munmap(pixels_, count_ * sizeof(Rgba));
    } else {
        ::operator delete(pixels_);
    }
}

}  // namespace engine
