/*
 * Finds the default asset folder and checks that a chosen one can be used before the game starts.
 */
#include "desktop/Package.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

std::string defaultPackageFolder() {
    const std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    // SDL's base path ends in a separator. If it is null, the folder is sought in the working
    // directory.
    return std::string(base ? base.get() : "") + "package";
}

void requirePackage(const std::string& folder) {
    std::error_code error;
    // With `error` passed in, a missing folder gives false instead of throwing a different
    // message.
    if (!std::filesystem::is_directory(folder, error) || std::filesystem::is_empty(folder, error)) {
        throw std::runtime_error("no asset package in " + folder + " (./play builds it)");
    }
}
