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
    /// While one is alive, a picture that `load` has to read from its file is made at once at its
    /// size, and its pixels are decoded side by side with the others' and put in when the last
    /// one ends, or before anything is drawn. A scene being built needs most of its pictures only
    /// for their sizes until it is first drawn.
    class Batch {
    public:
        Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
    };

    /// Null, and reported, when the file is missing or damaged. In a batch a picture that opens
    /// but turns out damaged is reported once its pixels are read, and shows nothing.
    Texture* load(const std::string& name);
    /// Starts decoding pictures that are about to be loaded, side by side on other threads, so
    /// that loading them costs little more than making their textures. What this can't open is
    /// left for `load` to report.
    void prepare(const std::vector<std::string>& names);
    /// Puts in the pixels of every picture loaded in a batch, waiting for those still decoded.
    void finishBatch();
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
    struct Unfinished {
        std::string name;
        std::string path;
        Ref<Texture> texture;
    };
    std::vector<Unfinished> unfinished_;
    int batches_ = 0;
    int waiting_ = 0;
    int requests_ = 0;
};

TextureCache& textures();

}  // namespace engine
