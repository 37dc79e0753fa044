/*
 * Turns counters that only run upwards into averages per frame by subtracting earlier readings.
 * The renderer's statistics need one snapshot, taken at construction, while the allocation
 * counters are read around each frame, so allocations made between frames stay out of the sums.
 * Calls must therefore come in pairs, beforeFrame then afterFrame, with report at the end.
 */
#include "bench/support/FrameFigures.h"

#include "bench/support/RenderBenchScenes.h"
#include "engine/runtime/DrawList.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessAllocationCounter.h"

// totals stays a reference and before is a copy, so their difference grows as the renderer works;
// the referenced statistics must outlive this object.
FrameFigures::FrameFigures(const engine::RenderStats& rendererTotals)
    : totals(rendererTotals), before(rendererTotals) {}

void FrameFigures::beforeFrame() {
    newsAtStart = AllocationCounter::total();
    driverAllocationsAtStart = ProcessAllocationCounter::inScopes();
    allocationsAtStart = ProcessAllocationCounter::total();
}

void FrameFigures::afterFrame(const engine::DrawList& list) {
    // The three counters are read before texturesAndLabels runs, so anything it allocates is not
    // charged to the frame.
    allocations += ProcessAllocationCounter::total() - allocationsAtStart;
    driverAllocations += ProcessAllocationCounter::inScopes() - driverAllocationsAtStart;
    news += AllocationCounter::total() - newsAtStart;
    shown += texturesAndLabels(list);
    ++frames;
}

void FrameFigures::report(benchmark::State& state) const {
    auto perFrame = [this](long count) {
        // With no frames the figure is 0 instead of a division by zero; 30 draw calls over 4
        // frames give 7.5.
        return frames ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
    };
    state.counters["drawCalls"] = perFrame(totals.drawCalls - before.drawCalls);
    state.counters["texturesAndLabels"] = perFrame(shown);
    state.counters["uploadsPerFrame"] = perFrame(totals.textureUploads - before.textureUploads);
    state.counters["rastersPerFrame"] = perFrame(totals.labelRasters - before.labelRasters);
    state.counters["allocsPerFrame"] = perFrame(allocations);
    state.counters["glAllocsPerFrame"] = perFrame(driverAllocations);
    state.counters["newPerFrame"] = perFrame(news);
}
