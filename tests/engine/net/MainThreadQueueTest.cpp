/*
 * Checks the order rules of MainThreadQueue: post() just stores a task, runPending() runs the
 * stored ones on the calling thread, and clear() discards them. The tasks write to locals of the
 * test without a lock, which works because a single thread drains the queue.
 */
#include "engine/runtime/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::MainThreadQueue;

TEST(MainThreadQueueTest, RunsTasksInOrderAndLeavesTasksPostedMeanwhileForTheNextRun) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([&] {
        ran.push_back(2);
        // Posted while a run is under way, so it has to wait: the first run gives 1, 2, 3 and the
        // second adds 4.
        queue.post([&] { ran.push_back(4); });
    });
    queue.post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty()) << "posting runs nothing";

    queue.runPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    queue.runPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainThreadQueueTest, ClearDropsPendingTasks) {
    MainThreadQueue queue;
    int runs = 0;
    queue.post([&] { ++runs; });
    queue.clear();
    queue.runPending();
    EXPECT_EQ(runs, 0);
}

TEST(MainThreadQueueTest, TasksFromManyThreadsAllRunOnTheDrainingThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasksPerThread = 1000;
    MainThreadQueue queue;
    std::vector<std::vector<int>> seen(kThreads);
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int thread = 0; thread < kThreads; ++thread) {
        posters.emplace_back([&, thread] {
            for (int task = 0; task < kTasksPerThread; ++task) {
                // The indices are captured by value because both loops move on before the task
                // runs.
                queue.post([&, thread, task] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[thread].push_back(task);
                });
            }
        });
    }
    // Drains while the threads may still be posting, so that post() and runPending() overlap.
    for (int round = 0; round < 100; ++round) {
        queue.runPending();
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // Nothing can be posted after the joins, so this run collects whatever is left.
    queue.runPending();
    EXPECT_TRUE(allOnMain);
    for (const auto& tasks : seen) {
        ASSERT_EQ(tasks.size(), static_cast<size_t>(kTasksPerThread));
        for (int task = 0; task < kTasksPerThread; ++task) {
            EXPECT_EQ(tasks[task], task);
        }
    }
}
