/*
 * Turns picture names into textures kept by resolved path, so that names resolving alike share
 * one. A texture comes from the cache, from pixels that the workers decoded ahead, or from its
 * file. Inside a batch it may be handed out at its size first, and then `unfinished_` lists it
 * until `fill` takes its pixels from the workers. Held and prepared pictures share one byte
 * budget, so a path leaves `preparedSizes_` when its texture enters `byPath_`.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/render/PictureReader.h"

namespace engine {
namespace {

std::size_t decodedBytes(int width, int height) {
    // Widened before multiplying: 50000 by 50000 is already past a 32-bit int.
    return std::size_t(width) * std::size_t(height) * sizeof(Rgba);
}

std::size_t decodedBytes(Size size) {
    return decodedBytes(static_cast<int>(size.width), static_cast<int>(size.height));
}

// Can't clash with the keys of `loadLater`, which are plain numbers.
constexpr const char* kFillKey = "fill when decoded";

}  // namespace

Texture* TextureCache::load(const std::string& name) {
    const std::string path = files().resolve(name);
    if (const auto cached = byPath_.find(path); cached != byPath_.end()) return cached->second;
    Ref<Texture> texture;
    if (const auto prepared = preparedSizes_.find(path);
        patientBatches_ > 0 && prepared != preparedSizes_.end() && !workers_.isDone(path)) {
        texture = Texture::makeUnfilled(static_cast<int>(prepared->second.width),
                                        static_cast<int>(prepared->second.height));
        // The texture counts against the budget from here on, so the prepared size must go; the
        // workers keep the decoding for `fill` to take.
        preparedSizes_.erase(prepared);
        unfinished_.push_back({name, path, texture});
        byPath_[path] = texture;
        return texture;
    }
    // The outer value is empty when the workers were never given the path, the inner one when
    // decoding failed.
    if (auto prepared = workers_.take(path)) {
        // Erased before `keep` checks the budget, or the picture would be counted twice.
        preparedSizes_.erase(path);
        if (*prepared) {
            texture = make<Texture>(**prepared);
        } else {
            reportBadFile(name);
        }
    } else if (batches_ > 0) {
        auto reader = PictureReader::open(name);
        if (!reader) return nullptr;
        // Checked on the size the reader gives, before any decoding is begun.
        if (!fitsBudget(reader->getWidth(), reader->getHeight())) {
            reportBadFile(name);
            return nullptr;
        }
        texture = Texture::makeUnfilled(reader->getWidth(), reader->getHeight());
        workers_.decode(path, std::move(reader));
        unfinished_.push_back({name, path, texture});
        byPath_[path] = texture;
        return texture;
    } else {
        texture = Texture::load(name);
    }
    return keep(name, path, std::move(texture));
}

Texture* TextureCache::keep(const std::string& name, const std::string& path,
                            Ref<Texture> texture) {
    if (!texture) return nullptr;
    if (!fitsBudget(static_cast<int>(texture->getSize().width),
                    static_cast<int>(texture->getSize().height))) {
        reportBadFile(name);
        return nullptr;
    }
    byPath_[path] = texture;
    return texture;
}

std::size_t TextureCache::getHeldBytes() const {
    std::size_t held = 0;
    for (const auto& [path, texture] : byPath_) held += decodedBytes(texture->getSize());
    for (const auto& [path, size] : preparedSizes_) held += decodedBytes(size);
    return held;
}

bool TextureCache::fitsBudget(int width, int height) const {
    // The sizes are unsigned: with 130 MB held of 128, the `min` leaves room for 0 rather than
    // wrapping round to a huge number.
    return decodedBytes(width, height) <= kMaxHeldBytes - std::min(kMaxHeldBytes, getHeldBytes());
}

TextureCache::Batch::Batch(End end) : end_(end) {
    ++textures().batches_;
    if (end_ == End::PutsInLater) ++textures().patientBatches_;
}

TextureCache::Batch::~Batch() {
    TextureCache& cache = textures();
    if (end_ == End::PutsInLater) --cache.patientBatches_;
    // Batches may nest, and the last to end decides for all: a waiting one inside a patient one
    // puts nothing in itself.
    if (--cache.batches_ > 0) return;
    if (end_ == End::PutsInLater) {
        cache.fillWhenDecoded();
    } else {
        cache.finishBatch();
    }
}

void TextureCache::finishBatch() {
    scheduler().unschedule(this, kFillKey);
    // The list is emptied first, so a call that comes back here meanwhile finds nothing to fill
    // twice.
    for (Unfinished& picture : std::exchange(unfinished_, {})) fill(picture, true);
}

void TextureCache::fillWhenDecoded() {
    if (unfinished_.empty()) return;
    scheduler().schedule(this, kFillKey, 0, [this](float) {
        // A damaged picture also counts as done and leaves the list; only one still being decoded
        // stays.
        std::erase_if(unfinished_, [this](Unfinished& picture) { return fill(picture, false); });
        if (unfinished_.empty()) scheduler().unschedule(this, kFillKey);
    });
}

bool TextureCache::fill(Unfinished& picture, bool waits) {
    if (!waits && !workers_.isDone(picture.path)) return false;
    auto pixels = workers_.take(picture.path);
    if (pixels && *pixels) {
        picture.texture->fillWith(**pixels);
    } else {
        // It keeps its size and shows nothing; the next load reads the file again.
        picture.texture->unfilled_ = false;
        reportBadFile(picture.name);
        // The path may hold another texture by now, which must stay.
        if (const auto cached = byPath_.find(picture.path);
            cached != byPath_.end() && cached->second == picture.texture) {
            byPath_.erase(cached);
        }
    }
    return true;
}

void TextureCache::prepare(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::string path = files().resolve(name);
        // A name given twice is caught here too, as the workers have its path after the first.
        if (path.empty() || byPath_.contains(path) || workers_.has(path)) continue;
        // What doesn't fit is left for `load` to refuse.
        auto reader = PictureReader::openQuietly(path);
        if (!reader || !fitsBudget(reader->getWidth(), reader->getHeight())) continue;
        // Counts at once for the names that follow: with 100 MB held, the first of two 20 MB
        // pictures fits and the second doesn't.
        preparedSizes_[path] = {static_cast<float>(reader->getWidth()),
                                static_cast<float>(reader->getHeight())};
        preparedOrder_.push_back(path);
        workers_.decode(path, std::move(reader));
    }
}

bool TextureCache::makePrepared(std::size_t bytes) {
    std::size_t made = 0;
    std::erase_if(preparedOrder_, [&](const std::string& path) {
        const auto prepared = preparedSizes_.find(path);
        // Loaded meanwhile, or dropped.
        if (prepared == preparedSizes_.end() || !workers_.has(path)) return true;
        const std::size_t size = decodedBytes(prepared->second);
        // With 10 MB asked for and pictures of 6, 5 and 4 MB decoded, the first and third are made
        // and the second stays for another call.
        if ((made > 0 && made + size > bytes) || !workers_.isDone(path)) return false;
        made += size;
        preparedSizes_.erase(prepared);
        if (auto pixels = workers_.take(path); pixels && *pixels) {
            byPath_[path] = make<Texture>(**pixels);
        }
        return true;
    });
    return !preparedOrder_.empty();
}

void TextureCache::loadLater(const std::string& name, std::function<void(Texture*)> onLoaded) {
    // Three requests in a row wait one, two and three steps.
    const float wait = static_cast<float>(++waiting_) * kStepSeconds;
    // The running number keeps requests for the same name apart.
    scheduler().scheduleOnce(this, std::to_string(requests_++), wait, [=, this](float) {
        --waiting_;
        Texture* texture = load(name);
        if (onLoaded) onLoaded(texture);
    });
}

void TextureCache::clear() {
    scheduler().unschedule(this, kFillKey);
    unfinished_.clear();
    preparedSizes_.clear();
    preparedOrder_.clear();
    workers_.stop();
    byPath_.clear();
}

void TextureCache::dropUnused() {
    // What a batch has loaded is still to be put in.
    std::vector<std::string> loaded;
    for (const Unfinished& picture : unfinished_) loaded.push_back(picture.path);
    workers_.dropUntaken(loaded);
    preparedSizes_.clear();
    preparedOrder_.clear();
    std::erase_if(byPath_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    // The allocator keeps what a station's pictures took for itself; it is given back beside the
    // frame, so that what the program holds follows what it uses.
    workers_.trimMemory();
}

TextureCache& textures() {
    // Never destroyed, so it stays usable while other statics are torn down at exit.
    static auto& instance = *new TextureCache;
    return instance;
}

}  // namespace engine
