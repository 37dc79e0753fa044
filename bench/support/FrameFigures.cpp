/*
 * Turns the renderer's running totals into averages: the constructor copies the totals, each add
 * counts one frame, and report divides the growth since that copy by the frames counted.
 */
#include "bench/support/FrameFigures.h"

#include "bench/support/RenderBenchScenes.h"
#include "engine/runtime/DrawList.h"

FrameFigures::FrameFigures(const engine::SdlRenderer& measured)
    : renderer(measured), before(measured.getTotalStats()) {}

void FrameFigures::add(const engine::DrawList& list, long madeByDrawing) {
    shown += texturesAndLabels(list);
    allocations += madeByDrawing;
    ++frames;
}

void FrameFigures::report(benchmark::State& state) const {
    const engine::RenderStats& totals = renderer.getTotalStats();
    auto perFrame = [this](long count) {
        // With no frame added the figure is 0, which avoids dividing by zero.
        return frames ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
    };
    // Subtracting the copy leaves out whatever was drawn before this object was made, such as a
    // first frame's uploads.
    state.counters["drawCalls"] = perFrame(totals.drawCalls - before.drawCalls);
    state.counters["texturesAndLabels"] = perFrame(shown);
    state.counters["uploadsPerFrame"] = perFrame(totals.textureUploads - before.textureUploads);
    state.counters["rastersPerFrame"] = perFrame(totals.labelRasters - before.labelRasters);
    state.counters["allocsPerFrame"] = perFrame(allocations);
}
