#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What `std::filesystem::path::lexically_normal` makes of the path, found without building one
/// where there is nothing to take out.
std::string lexicallyNormal(const std::string& path);

/// Finds and reads the files of the asset package, and knows where the game may write.
class FileSystem {
public:
    /// What a file of the package may hold: room to spare over our largest, the map's picture of
    /// 1.1 MB. Anything larger is taken for a damaged file and refused before it is read.
    static constexpr std::size_t kMaxFileBytes = 16 << 20;
    /// What a file of text that a reader parses whole may hold: our largest, a tool table, has
    /// 24 KB.
    static constexpr std::size_t kMaxTextBytes = 1 << 20;

    void setPackageRoot(const std::string& folder);
    /// Folders of the package that are searched, in order, before its root.
    void setSearchPaths(std::vector<std::string> folders) { searchPaths_ = std::move(folders); }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setWritablePath(const std::string& folder);
    /// The user's data folder, with a closing slash.
    const std::string& getWritablePath() const { return writablePath_; }

    /// The full path of a file; empty, with nothing logged, when there is none. An absolute path
    /// stands for itself.
    std::string resolve(const std::string& name) const;
    bool exists(const std::string& name) const { return !resolve(name).empty(); }
    /// The file's bytes. A file that can't be read, or that is larger than `maxBytes`, is
    /// reported; an empty name is not.
    std::optional<std::string> read(const std::string& name,
                                    std::size_t maxBytes = kMaxFileBytes) const;
    /// The bytes of the regular file at a full path, for a caller that reports failures itself.
    /// Nothing, with nothing allocated, for a file larger than `maxBytes`.
    static std::optional<std::string> readPath(const std::string& path,
                                               std::size_t maxBytes = kMaxFileBytes);
    /// The files, not counting folders, directly inside a folder of the package.
    int countFiles(const std::string& folder) const;
    /// Replaces the file at a full path in one go, so that a failure leaves the old one whole.
    /// The bytes go to a draft beside it, which must be a regular file or not there at all: a
    /// link, a folder or a pipe of that name is a failure too, and is left alone. A failure is
    /// logged.
    bool write(const std::string& path, std::string_view bytes) const;

private:
    std::vector<std::string> candidates(const std::string& name) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

FileSystem& files();

/// The name of a file in the same folder as another.
std::string siblingOf(const std::string& file, const std::string& name);

}  // namespace engine
