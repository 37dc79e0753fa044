/*
 * Mirrors the label atlas, which lies in memory, in one GL texture. place lets the atlas lay out
 * the texts, then makes the texture anew when the atlas was resized or else copies just the
 * changed regions, and clears the list of changes at the end. Each copy goes through upload, which
 * widens one coverage byte to two.
 */
#include "engine/backend/gles2/Gles2LabelCache.h"

#include "engine/backend/gles2/GlTexture.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

Gles2LabelCache::~Gles2LabelCache() {
    if (texture) {
        gl.DeleteTextures(1, &texture);
    }
}

void Gles2LabelCache::forgetContext() {
    texture = 0;
    atlas.markAllChanged();
}

void Gles2LabelCache::place(std::span<const DrawText> texts, float scale) {
    atlas.place(texts, scale);
    if (atlas.wasResized()) {
        if (texture) {
            gl.DeleteTextures(1, &texture);
        }
        texture = createGlTexture(gl, atlas.getWidth(), atlas.getHeight(), nullptr, GL_LUMINANCE_ALPHA);
        if (!texture) {
            warnLine("gles2", kLogGlLabelUpload, "cannot make the label texture, labels are not drawn");
            atlas.clearChanges();
            atlas.markAllChanged(); // tried again in the next frame
            return;
        }
        // The new texture was made without pixels, so its whole area has to be filled.
        upload({0, 0, atlas.getWidth(), atlas.getHeight()});
    } else if (texture) {
        for (const LabelAtlasRegion& region : atlas.getChangedRegions()) {
            upload(region);
        }
    }
    atlas.clearChanges();
}

void Gles2LabelCache::upload(const LabelAtlasRegion& region) {
    // Luminance and alpha, both the coverage: white premultiplied by it. GL ES has no row length
    // for uploads, so the region's rows are packed next to each other first.
    pixels.resize(static_cast<size_t>(region.width) * static_cast<size_t>(region.height) * 2);
    const std::vector<uint8_t>& coverage = atlas.getCoverage();
    uint8_t* target = pixels.data();
    for (int y = 0; y < region.height; ++y) {
        // Skips whole atlas rows, then region.x bytes: a region at (10, 3) in an atlas 256 wide
        // starts at byte 3 * 256 + 10 = 778.
        const uint8_t* source =
            coverage.data() + static_cast<ptrdiff_t>(region.y + y) * atlas.getWidth() + region.x;
        for (int x = 0; x < region.width; ++x, target += 2) {
            target[0] = source[x];
            target[1] = source[x];
        }
    }
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // Rows of two-byte pixels may have a length that is no multiple of four, GL's default
    // alignment: 3 pixels are 6 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_LUMINANCE_ALPHA,
                     GL_UNSIGNED_BYTE, pixels.data());
}

} // namespace engine
