#pragma once

#include <benchmark/benchmark.h>

#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {
class DrawList;
} // namespace engine

/// Sums a run of drawn frames and reports them as per-frame counters, so that no figure depends on
/// where the run happened to stop.
class FrameFigures {
public:
    /// Notes the renderer's totals before the timed frames.
    explicit FrameFigures(const engine::SdlRenderer& renderer);

    /// Adds one drawn frame: the list it drew and the allocations the drawing made.
    void add(const engine::DrawList& list, long allocations);

    /// drawCalls and texturesAndLabels (distinct textures, solid colour counting as one, plus labels)
    /// per frame; uploads, rasters and allocations per frame.
    void report(benchmark::State& state) const;

private:
    const engine::SdlRenderer& renderer;
    engine::RenderStats before;
    long frames = 0;
    long shown = 0; // textures and labels
    long allocations = 0;
};
