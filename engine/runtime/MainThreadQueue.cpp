/*
 * Collects tasks under a mutex and takes them out by swapping the vector, so tasks run or die
 * outside the lock.
 */
#include "engine/runtime/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex);
    pending.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A task that posts again takes the free mutex and fills the next batch.
        batch.swap(pending);
    }
    for (auto& task : batch) {
        task();
    }
}

void MainThreadQueue::clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped.swap(pending);
    }
}

} // namespace engine
