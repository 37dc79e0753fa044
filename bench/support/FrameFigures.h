#pragma once

#include <benchmark/benchmark.h>

#include "engine/runtime/RenderStats.h"

namespace engine {
class DrawList;
} // namespace engine

/// Sums a run of drawn frames and reports them as per-frame counters, so that no figure depends on
/// where the run happened to stop. The allocations are the whole process's (malloc, whoever calls
/// it), with the GL driver's share (made inside its entry points, when the renderer calls them
/// through countedGlFunctions) and the program's operator new beside them.
class FrameFigures {
public:
    /// Notes the renderer's totals (which it keeps up to date) before the timed frames.
    explicit FrameFigures(const engine::RenderStats& rendererTotals);

    /// Around one drawn frame, with the timer paused: afterFrame adds the list it drew and what the
    /// drawing allocated.
    void beforeFrame();
    void afterFrame(const engine::DrawList& list);

    /// drawCalls and texturesAndLabels (distinct textures, solid colour counting as one, plus labels)
    /// per frame; uploads, rasters and allocations per frame (allocsPerFrame: every malloc of the
    /// process; glAllocsPerFrame: those made inside GL calls; newPerFrame: the program's operator new).
    void report(benchmark::State& state) const;

private:
    const engine::RenderStats& totals;
    engine::RenderStats before;
    long frames = 0;
    long shown = 0; // textures and labels
    long allocations = 0;
    long driverAllocations = 0;
    long news = 0;
    long allocationsAtStart = 0;
    long driverAllocationsAtStart = 0;
    long newsAtStart = 0;
};
