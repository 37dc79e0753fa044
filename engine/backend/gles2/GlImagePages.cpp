/*
 * Packs images into shared square textures and tells the renderer where each one ended up. An
 * image is premultiplied and framed with its repeated edge in one scratch buffer, then copied into
 * a page the current frame already draws from, or into a new page. The frame counter links the
 * parts: markDrawn and add stamp it on a page, and add accepts only pages with the current stamp.
 * An image too large for a page bypasses all this with a texture of its own, marked by page -1.
 */
#include "engine/backend/gles2/GlImagePages.h"

#include <algorithm>
#include <cstddef>

#include "engine/backend/gles2/GlTexture.h"

namespace engine {
namespace {

constexpr int kBorder = 1;    // pixels of repeated edge around each image
constexpr int kWhiteSide = 4; // the white block in each page's top-left corner

/// Straight RGBA to premultiplied, rounded.
void premultiply(const uint8_t* pixel, uint8_t* out) {
    const unsigned alpha = pixel[3];
    for (int c = 0; c < 3; ++c) {
        // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives
        // (25600 + 127) / 255 = 100, and at alpha 255 a channel comes out unchanged.
        out[c] = static_cast<uint8_t>((pixel[c] * alpha + 127) / 255);
    }
    out[3] = static_cast<uint8_t>(alpha);
}

} // namespace

GlImagePages::GlImagePages(const GlFunctions& functions, int pageSide) : gl(functions), side(pageSide) {}

GlImagePages::~GlImagePages() {
    for (Page& page : pages) {
        gl.DeleteTextures(1, &page.texture);
    }
}

void GlImagePages::markDrawn(const GlImagePlacement& placement) {
    if (placement.page >= 0 && static_cast<size_t>(placement.page) < pages.size()) {
        pages[static_cast<size_t>(placement.page)].lastDrawnFrame = frame;
    }
}

bool GlImagePages::isPage(GLuint texture) const {
    return std::any_of(pages.begin(), pages.end(),
                       [texture](const Page& page) { return page.texture == texture; });
}

bool GlImagePages::addPage() {
    GLuint texture = createGlTexture(gl, side, side, nullptr);
    if (!texture) {
        return false;
    }
    uint8_t white[kWhiteSide * kWhiteSide * 4];
    std::fill(std::begin(white), std::end(white), uint8_t{255});
    // createGlTexture has left the new texture bound, so this writes into it. The packer below
    // keeps the same corner out of its free space.
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSide, kWhiteSide, GL_RGBA, GL_UNSIGNED_BYTE, white);
    pages.push_back(Page{texture, AtlasPacker(side, kWhiteSide), frame});
    return true;
}

bool GlImagePages::add(int width, int height, const uint8_t* pixels, GlImagePlacement& placement) {
    placement = {};
    const int borderedWidth = width + 2 * kBorder;
    const int borderedHeight = height + 2 * kBorder;
    if (borderedWidth > side || borderedHeight > side) {
        bordered.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        for (size_t i = 0; i < bordered.size(); i += 4) {
            premultiply(pixels + i, bordered.data() + i);
        }
        placement.texture = createGlTexture(gl, width, height, bordered.data());
        return placement.texture != 0;
    }
    // Only into a page the frame has drawn from so far: an image is uploaded when it is first drawn,
    // so a game's images go into the pages its frames draw from, and a game played after another
    // fills pages of its own rather than what the other left free.
    PackedRect rect;
    size_t page = 0;
    // place runs only for a page stamped in this frame, and it reserves the room when it succeeds,
    // so page and rect belong together after the loop.
    while (page < pages.size() && (pages[page].lastDrawnFrame != frame ||
                                   !pages[page].packer.place(borderedWidth, borderedHeight, rect))) {
        ++page;
    }
    if (page == pages.size() &&
        (!addPage() || !pages.back().packer.place(borderedWidth, borderedHeight, rect))) {
        return false;
    }
    // The image, each edge row and column once more outside it.
    bordered.resize(static_cast<size_t>(borderedWidth) * static_cast<size_t>(borderedHeight) * 4);
    uint8_t* out = bordered.data();
    for (int y = 0; y < borderedHeight; ++y) {
        // Clamping repeats the edge: for height 10 the bordered rows 0 and 1 both read source row
        // 0, and rows 10 and 11 both read row 9.
        const int sourceY = std::clamp(y - kBorder, 0, height - 1);
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(sourceY) * width * 4;
        for (int x = 0; x < borderedWidth; ++x, out += 4) {
            premultiply(row + std::clamp(x - kBorder, 0, width - 1) * 4, out);
        }
    }
    // Empties the error queue so that the check after the upload sees only errors of these calls.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    gl.BindTexture(GL_TEXTURE_2D, pages[page].texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, borderedWidth, borderedHeight, GL_RGBA,
                     GL_UNSIGNED_BYTE, bordered.data());
    if (gl.GetError() != GL_NO_ERROR) {
        pages[page].packer.release(rect);
        return false;
    }
    pages[page].lastDrawnFrame = frame;
    const auto pageSide = static_cast<float>(side);
    placement.texture = pages[page].texture;
    placement.page = static_cast<int>(page);
    placement.rect = rect;
    // The border is stepped over: an image 100 wide at rect.x 4 in a page of 2048 gets offset 5 /
    // 2048 and scale 100 / 2048, so u = 1 maps to 105 / 2048.
    placement.uOffset = static_cast<float>(rect.x + kBorder) / pageSide;
    placement.uScale = static_cast<float>(width) / pageSide;
    placement.vOffset = static_cast<float>(rect.y + kBorder) / pageSide;
    placement.vScale = static_cast<float>(height) / pageSide;
    return true;
}

void GlImagePages::remove(const GlImagePlacement& placement) {
    // A failed upload has page -1 and texture 0, so nothing is done for it.
    if (placement.page < 0) {
        if (placement.texture) {
            gl.DeleteTextures(1, &placement.texture);
        }
        return;
    }
    if (static_cast<size_t>(placement.page) < pages.size()) {
        pages[static_cast<size_t>(placement.page)].packer.release(placement.rect);
    }
}

} // namespace engine
