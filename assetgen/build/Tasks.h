#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace assetgen {

/// Runs task(0) to task(count - 1) on all cores. A failure doesn't stop the others: at the end, one
/// error is thrown that lists the first few.
void runInParallel(std::size_t count, const std::function<void(std::size_t)>& task);

/// Calls the function, putting the culprit's name before any error that it throws.
template <typename Function>
auto blaming(const std::string& culprit, Function&& function) {
    try {
        return function();
    } catch (const std::exception& error) {
        throw std::runtime_error(culprit + ": " + error.what());
    }
}

}  // namespace assetgen
