#include "engine/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Closes a file descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    int get() const { return descriptor_; }
    bool isRegularFile(off_t& size) const {
        struct stat status {};
        if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))
            return false;
        size = status.st_size;
        return true;
    }

private:
    int descriptor_;
};

/// Whether all of the bytes went, or came, through a call such as `::read` or `::write`.
template <class Buffer, class Transfer>
bool transferAll(Buffer* data, std::size_t count, Transfer transfer) {
    while (count > 0) {
        const ssize_t done = transfer(data, count);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

/// The folder's absolute path with a closing slash.
std::string asFolder(const std::string& folder) {
    std::error_code error;
    return (fs::absolute(folder, error) / "").lexically_normal().string();
}

}  // namespace

std::string lexicallyNormal(const std::string& path) {
    // Only a doubled slash, or a "." or ".." between slashes or at an end, is taken out; a path
    // with neither, as nearly every one that a picture or a layout is found at, stays as it is.
    const auto isDots = [&](std::size_t start, std::size_t end) {
        const std::size_t length = end - start;
        return (length == 1 || length == 2) && path.compare(start, length, "..", length) == 0;
    };
    bool plain = !path.empty();
    for (std::size_t start = 0; plain && start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        // An empty element is a doubled slash, or a closing one; a leading one is the root.
        if ((slash == start && start > 0) || isDots(start, slash)) plain = false;
        start = slash + 1;
    }
    return plain ? path : fs::path(path).lexically_normal().string();
}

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
        if (fs::is_regular_file(path, error)) return lexicallyNormal(path);
    }
    return {};
}

std::optional<std::string> FileSystem::read(const std::string& name, std::size_t maxBytes) const {
    if (name.empty()) return std::nullopt;
    auto bytes = readPath(resolve(name), maxBytes);
    if (!bytes) reportBadFile(name);
    return bytes;
}

std::optional<std::string> FileSystem::readPath(const std::string& path, std::size_t maxBytes) {
    // Not blocking, so that a pipe in a file's place can't hold the game up before it is refused.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    off_t size = 0;
    if (!file.isRegularFile(size) || static_cast<std::uintmax_t>(size) > maxBytes)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const bool whole = transferAll(bytes.data(), bytes.size(), [&](char* into, std::size_t count) {
        return ::read(file.get(), into, count);
    });
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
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
    bool written = false;
    {
        // Neither following a link nor waiting for a pipe's reader; a pipe that opens anyway is
        // no regular file.
        const Descriptor file(
            ::open(draft.c_str(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
        off_t size = 0;
        if (!file.isRegularFile(size)) {
            logLine("Cannot write %s", path.c_str());
            return false;
        }
        written = transferAll(bytes.data(), bytes.size(), [&](const char* from, std::size_t count) {
            return ::write(file.get(), from, count);
        });
    }
    std::error_code error;
    if (written) fs::rename(draft, path, error);
    if (written && !error) return true;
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
