#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Tasks handed from worker threads to the main thread. The Director owns one and runs it as the
/// first step of every frame.
class MainThreadQueue {
public:
    /// Thread-safe. The task runs on the main thread during a later runPending().
    void post(std::function<void()> task);

    /// Main thread only: runs, in order, the tasks posted before this call. Tasks posted while it
    /// runs (including by the tasks themselves) wait for the next call.
    void runPending();

    /// Drops every pending task without running it.
    void clear();

private:
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

} // namespace engine
