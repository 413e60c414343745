/*
 * Lets one thread per core take the next index from a shared counter, so a slow task holds up only
 * its own thread, and gathers the errors until all tasks are done.
 */
#include "assetgen/build/Tasks.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace assetgen {
namespace {

constexpr int kMaxErrorsListed = 8;

}  // namespace

void runInParallel(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    // A set drops repeated messages and sorts the rest, so their order doesn't depend on which
    // thread failed first.
    std::set<std::string> errors;
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (const std::exception& error) {
                const std::lock_guard lock(mutex);
                errors.insert(error.what());
            }
        }
    };
    std::vector<std::jthread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& thread : threads) {
        thread = std::jthread(work);
    }
    // Joins every thread, so the errors can be read below without the lock.
    threads.clear();

    if (errors.empty()) return;
    std::string message;
    int listed = 0;
    for (const std::string& error : errors) {
        if (listed++ == kMaxErrorsListed) break;
        message += (message.empty() ? "" : "\n") + error;
    }
    throw std::runtime_error(message);
}

}  // namespace assetgen
