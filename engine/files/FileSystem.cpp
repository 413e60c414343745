#include "engine/files/FileSystem.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The folder's absolute path with a closing slash.
std::string asFolder(const std::string& folder) {
    std::error_code error;
    return (fs::absolute(folder, error) / "").lexically_normal().string();
}

}  // namespace

void FileSystem::setPackageRoot(const std::string& folder) {
    root_ = asFolder(folder);
}
void FileSystem::setWritablePath(const std::string& folder) {
    writablePath_ = asFolder(folder);
}

std::vector<std::string> FileSystem::candidates(const std::string& name) const {
    if (name.starts_with('/')) return {name};
    std::vector<std::string> paths;
    for (const std::string& folder : searchPaths_) paths.push_back(root_ + folder + "/" + name);
    paths.push_back(root_ + name);
    return paths;
}

std::string FileSystem::resolve(const std::string& name) const {
    std::error_code error;
    for (const std::string& path : candidates(name)) {
        if (fs::is_regular_file(path, error)) return fs::path(path).lexically_normal().string();
    }
    return {};
}

std::optional<std::string> FileSystem::read(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    auto bytes = readPath(resolve(name));
    if (!bytes) reportBadFile(name);
    return bytes;
}

std::optional<std::string> FileSystem::readPath(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

int FileSystem::countFiles(const std::string& folder) const {
    for (const std::string& path : candidates(folder)) {
        std::error_code error;
        fs::directory_iterator entry(path, error);
        if (error) continue;
        int count = 0;
        for (; entry != fs::directory_iterator(); entry.increment(error)) {
            if (entry->is_regular_file(error)) ++count;
        }
        return count;
    }
    reportBadFile(folder);
    return 0;
}

bool FileSystem::write(const std::string& path, std::string_view bytes) const {
    const std::string draft = path + ".part";
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    std::error_code error;
    if (file) fs::rename(draft, path, error);
    if (file && !error) return true;
    fs::remove(draft, error);
    logLine("Cannot write %s", path.c_str());
    return false;
}

FileSystem& files() {
    static auto& instance = *new FileSystem;
    return instance;
}

std::string siblingOf(const std::string& file, const std::string& name) {
    return file.substr(0, file.rfind('/') + 1) + name;
}

}  // namespace engine
