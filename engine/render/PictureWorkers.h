#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class PictureReader;
struct TexturePixels;

/// Decodes pictures for textures on a few threads of its own, so that a batch of them takes about
/// as long as the largest. A worker does nothing but read from a reader into pixels, or hand the
/// allocator's free memory back to the system: the main thread opens each reader and allocates its
/// pixels, so that the memory stays with it, and makes the textures and reports the failures
/// itself.
class PictureWorkers {
public:
    PictureWorkers() = default;
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;
    ~PictureWorkers() { stop(); }

    /// Starts decoding the picture at a path that isn't being decoded already.
    void decode(const std::string& path, std::unique_ptr<PictureReader> reader);
    bool has(const std::string& path) const { return jobs_.contains(path); }
    /// Whether a worker has finished the picture, so that `take` won't wait for it.
    bool isDone(const std::string& path);
    /// Waits until the picture is decoded, or decodes it here if no worker has begun on it. Null
    /// when it is damaged; nothing when it was never asked for.
    std::optional<std::unique_ptr<TexturePixels>> take(const std::string& path);
    /// Gives what the allocator keeps free back to the system, after the pictures already asked
    /// for, so that the main thread's frame doesn't wait for it.
    void trimMemory();
    /// Forgets the pictures that nobody has taken but those at the paths kept. What a worker is
    /// decoding is freed when it has done.
    void dropUntaken(const std::vector<std::string>& kept = {});
    /// Drops every picture, waits for the workers to finish what they are doing and ends them.
    void stop();

private:
    /// A job without a reader trims the memory.
    struct Job {
        std::unique_ptr<PictureReader> reader;
        std::unique_ptr<TexturePixels> pixels;
        bool whole = false;
        bool done = false;
    };

    void push(std::shared_ptr<Job> job);
    void work();
    static void run(Job& job);

    /// The main thread's alone.
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;
    std::vector<std::thread> threads_;
    /// Guards what follows, and the `done` of every job.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
};

}  // namespace engine
