/*
 * Measures the time and the allocations of one ActionManager update while 300 or 3000 nodes each
 * run an endless action. The manager works alone, without a director or a scene: the benchmark
 * fills it, drains the pool and updates once before the timed loop, so that only steady updates
 * are counted.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/ActionManager.h"
#include "engine/scene/Node.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f; // seconds

/// Nodes that each shake for ever, the way the pooled pick-ups of the games do.
void BM_ActionManagerUpdate(benchmark::State& state) {
    const auto nodeCount = static_cast<size_t>(state.range(0));
    engine::ActionManager manager;
    std::vector<engine::RefPtr<engine::Node>> nodes;
    nodes.reserve(nodeCount);
    for (size_t i = 0; i < nodeCount; ++i) {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        manager.addAction(engine::RepeatForever::create(engine::Sequence::create(
                              engine::MoveBy::create(0.2f, {5, 0}), engine::MoveBy::create(0.2f, {-5, 0}))),
                          node.get(), false);
        nodes.push_back(node);
    }
    // Clears out what the create calls left in the pool; the nodes survive because the vector
    // holds them.
    engine::AutoreleasePool::getInstance().drain();
    // Warm-up: the first update starts every action.
    manager.update(kFrame);

    long frames = 0;
    long before = AllocationCounter::total();
    for (auto _ : state) {
        manager.update(kFrame);
        ++frames;
    }
    // Read before the counters are filled in, since adding entries to their map allocates too.
    long allocated = AllocationCounter::total() - before;
    state.counters["nodes"] = static_cast<double>(nodeCount);
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
    // kIsRate divides by the elapsed time: 300 nodes over 1,000 frames in 0.01 s give 30 million a
    // second.
    state.counters["actions_per_second"] = benchmark::Counter(
        static_cast<double>(nodeCount * static_cast<size_t>(frames)), benchmark::Counter::kIsRate);
    // The nodes, declared after the manager, are destroyed before it, so the actions are removed
    // while their targets still exist.
    manager.removeAllActions();
}
BENCHMARK(BM_ActionManagerUpdate)->Arg(300)->Arg(3000);

} // namespace

BENCHMARK_MAIN();
