#pragma once

#include <string>

#include "engine/files/FileSystem.h"

/// What the game needs to know about folders.
class FileUtility {
public:
    /// The number of files in a folder of the package.
    static int getImgFileCount(const std::string& folder) {
        return engine::files().countFiles(folder);
    }

    /// The writable folder, without a closing slash.
    static std::string getStoragePath() {
        const std::string& folder = engine::files().getWritablePath();
        return folder.substr(0, folder.find_last_not_of('/') + 1);
    }
};
