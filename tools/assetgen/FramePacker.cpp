/*
 * A single pass with a running cursor: a row becomes as tall as its tallest frame, and one misfit
 * discards the whole placement.
 */
#include "tools/assetgen/FramePacker.h"

#include <algorithm>

namespace assetgen {

std::vector<PackedFrame> packFrames(const ManifestEntry& atlas,
                                    const std::vector<const ManifestEntry*>& frames, std::string& error) {
    std::vector<PackedFrame> placed;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const ManifestEntry* frame : frames) {
        // Testing x > 0 avoids wrapping from a row that is still empty. At width 100, a 60x20
        // frame followed by a 50x30 one would reach 110, so the second goes to (0, 20).
        if (x > 0 && x + frame->width > atlas.width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (x + frame->width > atlas.width || y + frame->height > atlas.height) {
            error = "frame " + frame->path + " does not fit into " + std::to_string(atlas.width) + "x" +
                    std::to_string(atlas.height);
            return {};
        }
        placed.push_back({frame, x, y});
        x += frame->width;
        rowHeight = std::max(rowHeight, frame->height);
    }
    return placed;
}

} // namespace assetgen
