/*
 * Reads and writes whole files as raw bytes, throwing on failure, and resolves file names.
 */
#include "assetgen/build/Files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("can't read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing brings late write errors out here.
    if (!(file << bytes).flush()) throw std::runtime_error("can't write " + path.string());
}

fs::path locateSource(const std::string& name, const fs::path& from, const fs::path& assets) {
    // The slash is cut off because joining an absolute path would discard `assets`; "/a.png"
    // becomes "a.png" inside it.
    return (name.starts_with('/') ? assets / name.substr(1) : from.parent_path() / name)
        .lexically_normal();
}

}  // namespace assetgen
