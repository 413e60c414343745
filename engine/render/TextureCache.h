#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PictureWorkers.h"
#include "engine/render/Texture.h"

namespace engine {

/// Loads each picture file once, under whatever name it is asked for.
class TextureCache : public Object {
public:
    /// Null, and reported, when the file is missing or damaged.
    Texture* load(const std::string& name);
    /// Starts decoding pictures that are about to be loaded, side by side on other threads, so
    /// that loading them costs little more than making their textures. What this can't open is
    /// left for `load` to report.
    void prepare(const std::vector<std::string>& names);
    /// Loads in a later step, one picture to a step so that the screen keeps moving, and then
    /// calls back, with null on failure.
    void loadLater(const std::string& name, std::function<void(Texture*)> onLoaded);
    /// Frees the textures that nothing else holds and the prepared pictures that nobody has
    /// loaded, and hands the memory back to the system.
    void dropUnused();
    /// Also ends the threads that prepare pictures.
    void clear();
    std::size_t getCount() const { return byPath_.size(); }

private:
    std::unordered_map<std::string, Ref<Texture>> byPath_;
    PictureWorkers workers_;
    int waiting_ = 0;
    int requests_ = 0;
};

TextureCache& textures();

}  // namespace engine
