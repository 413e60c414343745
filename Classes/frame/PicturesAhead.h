#pragma once

#include <string>
#include <vector>

/// The files that a scene reads as it is built and whose pictures it loads then: a scene's maker
/// names them so that those pictures are decoded while the loading screen waits.
struct FilesRead {
    std::vector<std::string> armatures;
    std::vector<std::string> layouts;
    std::vector<std::string> toolTables;
};

/// Starts decoding the pictures that the files name (`TextureCache::prepare`). A file that is
/// missing is left for its reader to report.
void preparePicturesIn(const FilesRead& files);
