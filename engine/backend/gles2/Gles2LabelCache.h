#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/gles2/GlFunctions.h"
#include "engine/runtime/LabelRasterKey.h"
#include "engine/runtime/LabelRasterizer.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

class Label;
struct DrawText;

/// A label's raster as a GL texture: white, premultiplied by coverage, to be tinted by the vertex
/// colour. The size is in pixels; texture 0 when there is nothing to draw.
struct Gles2LabelImage {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

/// Rasterizes labels with FreeType into GL textures, one per label, and keeps each until the label's
/// text, font, size, wrapping, alignment or the pixel scale changes. Colour and opacity are not part
/// of the raster. Uses the GL context that is current whenever it is called.
class Gles2LabelCache {
public:
    explicit Gles2LabelCache(const GlFunctions& functions) : gl(functions) {}
    /// Deletes its textures: the context must still be current (after forgetContext() nothing is left).
    ~Gles2LabelCache();
    Gles2LabelCache(const Gles2LabelCache&) = delete;
    Gles2LabelCache& operator=(const Gles2LabelCache&) = delete;

    /// The raster of a text command at scale pixels per point.
    const Gles2LabelImage& imageFor(const DrawText& command, float scale);
    /// Ends a frame: labels not drawn for a while are dropped.
    void endFrame();
    /// The context died with its textures: forgets them without a GL call.
    void forgetContext() { entries.clear(); }
    /// Rasterizations since the cache was made.
    int getRasterCount() const { return rasterCount; }

private:
    struct Entry {
        LabelRasterKey key;
        Gles2LabelImage image;
        unsigned lastUsedFrame = 0;
    };

    void rasterize(Entry& entry, const DrawText& command, float scale);
    void release(Entry& entry);

    const GlFunctions& gl;
    LabelRasterizer rasterizer;
    LabelBitmap bitmap;
    std::vector<uint8_t> pixels;
    std::unordered_map<const Label*, Entry> entries;
    unsigned frame = 0;
    int rasterCount = 0;
};

} // namespace engine
