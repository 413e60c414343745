#include "desktop/Package.h"

#include <SDL.h>

#include <memory>

std::string defaultPackageFolder() {
    const std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    return std::string(base ? base.get() : "") + "package";
}
