#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <utility>

namespace assetgen {

/// The SVG sources of an assets folder, each parsed once and shared between threads.
class SvgLibrary {
public:
    explicit SvgLibrary(std::filesystem::path assets) : assets_(std::move(assets)) {}

    const std::filesystem::path& assets() const { return assets_; }

    /// The file's `svg` element; throws if the file is missing or malformed.
    pugi::xml_node root(const std::filesystem::path& file);

private:
    std::filesystem::path assets_;
    std::mutex mutex_;
    std::map<std::filesystem::path, pugi::xml_document> documents_;
};

}  // namespace assetgen
