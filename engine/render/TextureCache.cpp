#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/render/PictureReader.h"

namespace engine {
namespace {

std::size_t decodedBytes(int width, int height) {
    return std::size_t(width) * std::size_t(height) * sizeof(Rgba);
}

std::size_t decodedBytes(Size size) {
    return decodedBytes(static_cast<int>(size.width), static_cast<int>(size.height));
}

}  // namespace

Texture* TextureCache::load(const std::string& name) {
    const std::string path = files().resolve(name);
    if (const auto cached = byPath_.find(path); cached != byPath_.end()) return cached->second;
    Ref<Texture> texture;
    if (auto prepared = workers_.take(path)) {
        preparedBytes_.erase(path);
        if (*prepared) {
            texture = make<Texture>(**prepared);
        } else {
            reportBadFile(name);
        }
    } else if (batches_ > 0) {
        auto reader = PictureReader::open(name);
        if (!reader) return nullptr;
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
    for (const auto& [path, bytes] : preparedBytes_) held += bytes;
    return held;
}

bool TextureCache::fitsBudget(int width, int height) const {
    return decodedBytes(width, height) <= kMaxHeldBytes - std::min(kMaxHeldBytes, getHeldBytes());
}

TextureCache::Batch::Batch() {
    ++textures().batches_;
}

TextureCache::Batch::~Batch() {
    if (--textures().batches_ == 0) textures().finishBatch();
}

void TextureCache::finishBatch() {
    for (Unfinished& picture : std::exchange(unfinished_, {})) {
        auto pixels = workers_.take(picture.path);
        if (pixels && *pixels) {
            picture.texture->fillWith(**pixels);
        } else {
            // It keeps its size and shows nothing; the next load reads the file again.
            picture.texture->unfilled_ = false;
            reportBadFile(picture.name);
            if (const auto cached = byPath_.find(picture.path);
                cached != byPath_.end() && cached->second == picture.texture) {
                byPath_.erase(cached);
            }
        }
    }
}

void TextureCache::prepare(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::string path = files().resolve(name);
        if (path.empty() || byPath_.contains(path) || workers_.has(path)) continue;
        // What doesn't fit is left for `load` to refuse.
        auto reader = PictureReader::openQuietly(path);
        if (!reader || !fitsBudget(reader->getWidth(), reader->getHeight())) continue;
        preparedBytes_[path] = decodedBytes(reader->getWidth(), reader->getHeight());
        preparedOrder_.push_back(path);
        workers_.decode(path, std::move(reader));
    }
}

bool TextureCache::makePrepared(std::size_t bytes) {
    std::size_t made = 0;
    std::erase_if(preparedOrder_, [&](const std::string& path) {
        const auto prepared = preparedBytes_.find(path);
        // Loaded meanwhile, or dropped.
        if (prepared == preparedBytes_.end() || !workers_.has(path)) return true;
        if ((made > 0 && made + prepared->second > bytes) || !workers_.isDone(path)) return false;
        made += prepared->second;
        preparedBytes_.erase(prepared);
        if (auto pixels = workers_.take(path); pixels && *pixels) {
            byPath_[path] = make<Texture>(**pixels);
        }
        return true;
    });
    return !preparedOrder_.empty();
}

void TextureCache::loadLater(const std::string& name, std::function<void(Texture*)> onLoaded) {
    const float wait = static_cast<float>(++waiting_) * kStepSeconds;
    scheduler().scheduleOnce(this, std::to_string(requests_++), wait, [=, this](float) {
        --waiting_;
        Texture* texture = load(name);
        if (onLoaded) onLoaded(texture);
    });
}

void TextureCache::clear() {
    unfinished_.clear();
    preparedBytes_.clear();
    preparedOrder_.clear();
    workers_.stop();
    byPath_.clear();
}

void TextureCache::dropUnused() {
    workers_.dropUntaken();
    preparedBytes_.clear();
    preparedOrder_.clear();
    std::erase_if(byPath_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    // The allocator keeps what a station's pictures took for itself; it is given back beside the
    // frame, so that what the program holds follows what it uses.
    workers_.trimMemory();
}

TextureCache& textures() {
    static auto& instance = *new TextureCache;
    return instance;
}

}  // namespace engine
