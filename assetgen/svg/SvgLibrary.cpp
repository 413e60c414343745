/*
 * Parses a source on its first request and hands out its root from the cache after that, with one
 * lock around both.
 */
#include "assetgen/svg/SvgLibrary.h"

#include <algorithm>
#include <stdexcept>

#include "assetgen/build/Files.h"

namespace assetgen {

pugi::xml_node SvgLibrary::root(const std::filesystem::path& file) {
    const std::lock_guard lock(mutex_);
    if (!documents_.contains(file)) {
        const std::string text = readFile(file);
        pugi::xml_document document;
        if (const auto result = document.load_buffer(text.data(), text.size()); !result) {
            const auto end = text.begin() + std::min<std::size_t>(result.offset, text.size());
            const auto line = 1 + std::count(text.begin(), end, '\n');
            throw std::runtime_error("line " + std::to_string(line) + ": " + result.description());
        }
        if (!document.child("svg")) throw std::runtime_error("there is no <svg> element");
        // Stored only once it has parsed, so a file that failed is read again on the next call.
        documents_[file] = std::move(document);
    }
    // The returned handle outlives the lock: map entries stay in place and none is removed.
    return documents_.at(file).child("svg");
}

}  // namespace assetgen
