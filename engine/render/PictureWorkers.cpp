/*
 * Runs picture decoding on worker threads fed from one queue. The main thread's map and the queue
 * share ownership of each job, so a job dropped from the map lives on while a worker decodes it.
 * Taking a job out of the queue under the mutex gives sole use of its reader and pixels; `done`,
 * set under the same mutex, hands the result back.
 */
#include "engine/render/PictureWorkers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/render/PictureReader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

/// More would hardly help: the main thread makes the textures one by one, and the renderer has
/// threads of its own.
constexpr unsigned kMostWorkers = 4;

unsigned workerCount() {
    // Leaves one hardware thread to the others, within limits: 8 give 4 workers, 4 give 3, and an
    // unknown count, reported as 0, gives 1.
    return std::clamp(std::thread::hardware_concurrency(), 2u, kMostWorkers + 1) - 1;
}

}  // namespace

void PictureWorkers::decode(const std::string& path, std::unique_ptr<PictureReader> reader) {
    auto job = std::make_shared<Job>();
    job->pixels = std::make_unique<TexturePixels>(reader->getWidth(), reader->getHeight());
    job->reader = std::move(reader);
    jobs_[path] = job;
    push(std::move(job));
}

void PictureWorkers::trimMemory() {
    push(std::make_shared<Job>());
}

void PictureWorkers::push(std::shared_ptr<Job> job) {
    {
        const std::lock_guard lock(mutex_);
        // Lets the workers start afresh after a `stop`, which leaves this set.
        stopping_ = false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    if (threads_.empty()) {
        for (unsigned count = workerCount(); count > 0; --count)
            threads_.emplace_back([this] { work(); });
    }
}

bool PictureWorkers::isDone(const std::string& path) {
    const auto found = jobs_.find(path);
    if (found == jobs_.end()) return false;
    const std::lock_guard lock(mutex_);
    return found->second->done;
}

std::optional<std::unique_ptr<TexturePixels>> PictureWorkers::take(const std::string& path) {
    const auto found = jobs_.find(path);
    if (found == jobs_.end()) return std::nullopt;
    const std::shared_ptr<Job> job = std::move(found->second);
    jobs_.erase(found);

    std::unique_lock lock(mutex_);
    // Still queued means that no worker has begun, and none can once it is erased under the lock.
    // Decoding then happens unlocked, so that the workers can go on with other jobs.
    if (const auto queued = std::ranges::find(queue_, job); queued != queue_.end()) {
        queue_.erase(queued);
        lock.unlock();
        run(*job);
    } else {
        finished_.wait(lock, [&] { return job->done; });
    }
    // A damaged picture gives an optional that holds a null pointer, unlike the empty one for an
    // unknown path.
    return job->whole ? std::move(job->pixels) : nullptr;
}

void PictureWorkers::dropUntaken(const std::vector<std::string>& kept) {
    std::erase_if(
        jobs_, [&](const auto& job) { return std::ranges::find(kept, job.first) == kept.end(); });
    const std::lock_guard lock(mutex_);
    std::erase_if(queue_, [this](const std::shared_ptr<Job>& job) {
        // Trimming jobs are never in the map, so they are kept by their lack of a reader.
        return !job->reader ||
               std::ranges::none_of(jobs_, [&](const auto& kept) { return kept.second == job; });
    });
}

void PictureWorkers::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    jobs_.clear();
}

void PictureWorkers::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Checked before the queue is touched, and only between jobs: a decode under way is
        // finished before the thread ends.
        if (stopping_) return;
        const std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        run(*job);
        lock.lock();
        job->done = true;
        finished_.notify_all();
    }
}

void PictureWorkers::run(Job& job) {
    if (!job.reader) {
        // Under the address sanitizer the program's memory is the sanitizer's, and glibc's own
        // allocator is never set up: two workers trimming it at once may find it half made.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
        malloc_trim(0);
#endif
        return;
    }
    job.whole = job.pixels->readFrom(*job.reader);
    // Frees the reader, with the file's bytes that it holds, without waiting for the picture to be
    // taken.
    job.reader.reset();
}

}  // namespace engine
