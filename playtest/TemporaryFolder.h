/*
 * Makes a uniquely named folder under the system's temporary directory and removes it with all its
 * contents on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

/// A new, empty folder that goes with this object.
class TemporaryFolder {
public:
    TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "hair-salon-XXXXXX") {
        // `mkdtemp` writes the final name over the X's in place, so `path_` then holds the real
        // path.
        if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
    }
    // A copy would delete the same folder a second time.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // With an error code, a failed removal is reported there instead of thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& getPath() const { return path_; }

private:
    std::string path_;
};
