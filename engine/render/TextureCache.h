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
    /// What the pictures that the cache holds or prepares may take in all, decoded: room to spare
    /// over the most that a makeover holds at once, 50 MB on any screen. A picture that would go
    /// beyond it is refused, and reported, as a damaged one is.
    static constexpr std::size_t kMaxHeldBytes = 128 << 20;

    /// While one is alive, a picture that `load` has to read from its file is made at once at its
    /// size, and its pixels are decoded side by side with the others' and put in when the last
    /// one ends, or before anything is drawn. A scene being built needs most of its pictures only
    /// for their sizes until it is first drawn.
    class Batch {
    public:
        enum class End {
            /// Puts in every picture, waiting for those still decoded.
            Waits,
            /// Waits for none: a picture is put in at the first step at which it is decoded, or
            /// as soon as anything draws it or asks what it shows. Nor does `load` wait for a
            /// prepared picture that is still being decoded: it is made at its size too. For what
            /// is made well before it is shown, as the loading screen that the launch makes.
            PutsInLater,
        };
        explicit Batch(End end = End::Waits);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

    private:
        End end_;
    };

    /// Null, and reported, when the file is missing or damaged. In a batch a picture that opens
    /// but turns out damaged is reported once its pixels are read, and shows nothing.
    Texture* load(const std::string& name);
    /// What the pictures held and prepared take, decoded.
    std::size_t getHeldBytes() const;
    /// Starts decoding pictures that are about to be loaded, side by side on other threads, so
    /// that loading them costs little more than making their textures. What this can't open is
    /// left for `load` to report.
    void prepare(const std::vector<std::string>& names);
    /// Makes the textures of prepared pictures that the workers have decoded, in the order they
    /// were prepared, until they hold about that many bytes (at least one picture), and keeps them
    /// for `load`: a scene that is about to be built finds them made. A damaged one is left for
    /// `load` to report. False once no prepared picture is left.
    bool makePrepared(std::size_t bytes);
    /// Puts in the pixels of every picture loaded in a batch, waiting for those still decoded.
    void finishBatch();
    /// Loads in a later step, one picture to a step so that the screen keeps moving, and then
    /// calls back, with null on failure.
    void loadLater(const std::string& name, std::function<void(Texture*)> onLoaded);
    /// Frees the textures that nothing else holds and the prepared pictures that nobody has
    /// loaded, and has a worker hand the memory back to the system.
    void dropUnused();
    /// Has a worker hand the allocator's free memory back to the system.
    void trimMemory() { workers_.trimMemory(); }
    /// Also ends the threads that prepare pictures.
    void clear();
    std::size_t getCount() const { return byPath_.size(); }

private:
    struct Unfinished {
        std::string name;
        std::string path;
        Ref<Texture> texture;
    };

    /// Puts in the pixels of a picture loaded in a batch; false, and nothing, while they are still
    /// decoded, unless it is to wait for them.
    bool fill(Unfinished& picture, bool waits);
    /// From the next step on, puts in each picture of the batches as soon as it is decoded.
    void fillWhenDecoded();
    /// Whether a picture of that size, not yet counted, fits beside those held and prepared.
    bool fitsBudget(int width, int height) const;
    Texture* keep(const std::string& name, const std::string& path, Ref<Texture> texture);

    std::unordered_map<std::string, Ref<Texture>> byPath_;
    /// The size of each picture being prepared.
    std::unordered_map<std::string, Size> preparedSizes_;
    /// The paths of the pictures being prepared, in the order they were asked for.
    std::vector<std::string> preparedOrder_;
    PictureWorkers workers_;
    std::vector<Unfinished> unfinished_;
    int batches_ = 0;
    /// Of them, those that put their pictures in later.
    int patientBatches_ = 0;
    int waiting_ = 0;
    int requests_ = 0;
};

TextureCache& textures();

}  // namespace engine
