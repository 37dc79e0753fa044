#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/gles2/GlFunctions.h"
#include "engine/runtime/LabelAtlas.h"

namespace engine {

struct DrawText;

/// The labels of the GL renderer: a LabelAtlas (the one text rasterizer of every renderer) kept as
/// one texture, white premultiplied by the text's coverage (luminance and alpha both the coverage),
/// to be tinted by the vertex colour. Only what the atlas wrote since the last frame is uploaded,
/// in place (glTexSubImage2D); the texture is made again only when the page grows. Uses the GL
/// context that is current whenever it is called.
class Gles2LabelCache {
public:
    /// largestTexture: GL_MAX_TEXTURE_SIZE of the context.
    Gles2LabelCache(const GlFunctions& functions, int largestTexture)
        : gl(functions), atlas(largestTexture) {}
    /// Deletes its texture: the context must still be current (after forgetContext() nothing is left).
    ~Gles2LabelCache();
    Gles2LabelCache(const Gles2LabelCache&) = delete;
    Gles2LabelCache& operator=(const Gles2LabelCache&) = delete;

    /// Places the text runs at scale pixels per point (LabelAtlas::place) and brings the texture up
    /// to date; then regionOf(i) is where run i lies in the texture.
    void place(std::span<const DrawText> texts, float scale);
    const LabelAtlasRegion& regionOf(size_t index) const { return atlas.regionOf(index); }
    /// 0 when GL refuses it (logged).
    GLuint getTexture() const { return texture; }
    int getWidth() const { return atlas.getWidth(); }
    int getHeight() const { return atlas.getHeight(); }

    /// Ends a frame: labels not drawn for a while are dropped.
    void endFrame() { atlas.endFrame(); }
    /// The context died with the texture: forgets it without a GL call; the next frame uploads the
    /// whole page again.
    void forgetContext();
    /// Rasterizations since the cache was made.
    int getRasterCount() const { return atlas.getRasterCount(); }

private:
    void upload(const LabelAtlasRegion& region);

    const GlFunctions& gl;
    LabelAtlas atlas;
    GLuint texture = 0;
    std::vector<uint8_t> pixels; // a region on its way to the texture
};

} // namespace engine
