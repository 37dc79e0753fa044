/*
 * Keeps one GL texture a label, found by the label's address. A lookup marks the entry as used in
 * the current frame and rasterizes again only when the stored key no longer matches the command
 * and scale. The end of each frame advances the counter and drops entries that have been idle too
 * long.
 */
#include "engine/backend/gles2/Gles2LabelCache.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/gles2/GlTexture.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"

namespace engine {
namespace {

// A label hidden for a moment (a blink, a screen shown again) keeps its raster; one gone this long
// is dropped so that dead labels do not pile up.
constexpr unsigned kIdleFramesBeforeEviction = 600;

} // namespace

Gles2LabelCache::~Gles2LabelCache() {
    for (auto& [label, entry] : entries) {
        release(entry);
    }
}

const Gles2LabelImage& Gles2LabelCache::imageFor(const DrawText& command, float scale) {
    Entry& entry = entries[command.label];
    entry.lastUsedFrame = frame;
    if (!entry.key.matches(command, scale)) {
        rasterize(entry, command, scale);
    }
    return entry.image;
}

void Gles2LabelCache::endFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        // The unsigned difference stays right when the counter wraps. A label last used in frame
        // 10 is dropped when the counter reaches 610.
        if (frame - it->second.lastUsedFrame < kIdleFramesBeforeEviction) {
            ++it;
        } else {
            release(it->second);
            it = entries.erase(it);
        }
    }
}

void Gles2LabelCache::rasterize(Entry& entry, const DrawText& command, float scale) {
    release(entry);
    // The key is stored before any step that can fail, so a label without an image is not tried
    // again while its key matches.
    entry.key.assign(command, scale);
    ++rasterCount;

    int pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * scale)));
    float wrapWidth = std::max(0.0f, std::floor(entry.key.dimensions.width * scale));
    if (!rasterizer.rasterize(entry.key.text, entry.key.fontPath, pixelSize, wrapWidth, entry.key.hAlignment,
                              bitmap) ||
        bitmap.width == 0) {
        return;
    }
    pixels.resize(bitmap.coverage.size() * 4);
    for (size_t i = 0; i < bitmap.coverage.size(); ++i) {
        // Coverage 128 becomes 128, 128, 128, 128: half-transparent white, already premultiplied.
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(i) * 4, 4, bitmap.coverage[i]);
    }
    entry.image.texture = createGlTexture(gl, bitmap.width, bitmap.height, pixels.data());
    if (entry.image.texture == 0) {
        warnLine("gles2", kLogGlLabelUpload, "cannot upload the text \"" + entry.key.text + "\"");
        return;
    }
    entry.image.width = bitmap.width;
    entry.image.height = bitmap.height;
}

void Gles2LabelCache::release(Entry& entry) {
    if (entry.image.texture) {
        gl.DeleteTextures(1, &entry.image.texture);
    }
    entry.image = {};
}

} // namespace engine
