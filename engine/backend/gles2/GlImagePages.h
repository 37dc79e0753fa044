#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend/gles2/AtlasPacker.h"
#include "engine/backend/gles2/GlFunctions.h"

namespace engine {

/// Where an image lies in the GL textures: its page's texture, and how its own texture coordinates
/// (0 to 1 across the image) map to the page's: u' = uOffset + u * uScale, the same for v.
struct GlImagePlacement {
    GLuint texture = 0; // 0: not uploaded
    int page = -1;      // -1: a texture of its own
    PackedRect rect;    // in the page, the border included
    float uOffset = 0.0f;
    float uScale = 1.0f;
    float vOffset = 0.0f;
    float vScale = 1.0f;
};

/// The images of the GL renderer, packed into square pages, each one texture, so that quads of
/// different images share a draw call. Every image keeps a border of its own edge pixels repeated
/// once around it, so linear filtering at its edges reads what clamping to the edge of a texture of
/// its own would: the pixels drawn are those of an image alone. An image too large for a page gets a
/// texture of its own. Each page also holds a white block (whiteTexCoord), from which solid quads
/// are drawn in the batch of whatever page they come next to. A new image goes into a page the
/// frames draw from now, so that a game's images share pages with each other rather than with the
/// images of a game played before.
class GlImagePages {
public:
    /// Pages of side x side pixels, in the context current when they are made.
    GlImagePages(const GlFunctions& gl, int side);
    /// Deletes the pages' textures: the context must be current (after forgetContext() none are left).
    ~GlImagePages();
    GlImagePages(const GlImagePages&) = delete;
    GlImagePages& operator=(const GlImagePages&) = delete;

    /// Uploads width x height premultiplied RGBA pixels (rows from the top) into a page with room,
    /// or a new one; false (texture 0) when GL refuses.
    [[nodiscard]] bool add(int width, int height, const uint8_t* pixels, GlImagePlacement& placement);
    /// The image is gone: its place is free again (a texture of its own is deleted).
    void remove(const GlImagePlacement& placement);
    /// The context died with the textures: forgets them without a GL call.
    void forgetContext() { pages.clear(); }

    /// Starts a frame, and notes that the frame draws from placement's page.
    void beginFrame() { ++frame; }
    void markDrawn(const GlImagePlacement& placement);
    /// Whether texture is one of the pages (which hold the white block).
    bool isPage(GLuint texture) const;
    /// The texture coordinate of the white block's centre, the same in every page.
    float whiteTexCoord() const { return 2.0f / static_cast<float>(side); }
    size_t getPageCount() const { return pages.size(); }
    GLuint getPageTexture(size_t page) const { return pages[page].texture; }

private:
    struct Page {
        GLuint texture;
        AtlasPacker packer;
        unsigned lastDrawnFrame;
    };

    /// A new page with its white block; false when GL refuses.
    bool addPage();

    const GlFunctions& gl;
    int side;
    std::vector<Page> pages;
    std::vector<uint8_t> bordered; // an image with its border, on its way to the page
    unsigned frame = 1;
};

} // namespace engine
