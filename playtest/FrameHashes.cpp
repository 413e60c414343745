/*
 * Reads drawn frames back into one image, from which it writes a hash line for each frame and
 * saves the chosen picture. Either output works without the other, and a frame that neither needs
 * is not read back.
 */
#include "playtest/FrameHashes.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/scene/FadeTransition.h"
#include "playtest/Inspection.h"

using namespace engine;

namespace {

/// FNV-1a over the pixels' bytes.
std::uint64_t hashOf(std::span<const Rgba> pixels) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const Rgba& pixel : pixels) {
        // The channels are named one by one, so the order of the bytes is fixed here. The product
        // wraps modulo 2^64, which is well defined for an unsigned type.
        for (const std::uint8_t byte : {pixel.r, pixel.g, pixel.b, pixel.a}) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
    }
    return hash;
}

/// The running scene's class, or during a fade the incoming scene's after "fade-".
std::string sceneNow() {
    Scene* scene = director().getRunningScene();
    if (!scene) return "-";
    // A fade without an incoming scene falls through and is named by its own class.
    if (const auto* fade = dynamic_cast<const FadeTransition*>(scene);
        fade && fade->getIncoming()) {
        return "fade-" + sceneClassOf(*fade->getIncoming());
    }
    return sceneClassOf(*scene);
}

}  // namespace

FrameHashes::FrameHashes(const Options& options)
    : pictureFrame_(options.pictureFrame), pictureFile_(options.pictureFile) {
    if (options.file.empty()) return;
    hashes_.open(options.file);
    if (!hashes_) throw std::runtime_error("cannot write " + options.file);
}

void FrameHashes::add(long frame, const Rect& viewport) {
    const bool keepsPicture = frame == pictureFrame_ && !pictureFile_.empty();
    if (!hashes_.is_open() && !keepsPicture) return;
    const Size size = viewport.size;
    // Made for the first frame that is needed and then reused, so the viewport must keep its size
    // between calls.
    if (!pixels_) {
        pixels_ = make<Image>(static_cast<int>(std::lround(size.width)),
                              static_cast<int>(std::lround(size.height)));
    }
    renderer().readPixels({director().getVisibleSize(), viewport}, *pixels_);
    if (hashes_.is_open()) {
        // Sixteen hex digits and the closing null; 0xab is padded to 00000000000000ab.
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, hashOf(pixels_->getPixels()));
        hashes_ << frame << ' ' << sceneNow() << ' ' << hash << '\n';
    }
    if (keepsPicture && !pixels_->savePng(pictureFile_, false)) {
        throw std::runtime_error("cannot write " + pictureFile_);
    }
}
