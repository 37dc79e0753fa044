/*
 * Turns a draw list into SDL drawing in as few batches as the painting order allows. Each quad is
 * routed to a plain fill or copy of a rectangle where that gives the same pixels, and to batched
 * triangles otherwise; texts become quads of the label page and take the same two routes. Routing
 * only queues batches and vertices, and the flush at the end of draw sends them to SDL or writes
 * them straight into a software target. beginFrame has to come before draw because it sets the
 * mapping from points to pixels, and endFrame clears a frame that drew nothing and adds up the
 * statistics. Uploads hang on the images as handles that point back to this renderer, so its
 * destructor takes them back.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/backend/sdl/PngWriter.h"
#include "engine/backend/sdl/SdlDirectBlitter.h"
#include "engine/backend/sdl/SdlLabelCache.h"
#include "engine/backend/sdl/SdlPreparedImages.h"
#include "engine/backend/sdl/SdlScreenClip.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/TextPlacement.h"
#include "engine/runtime/Texture.h"

namespace engine {
namespace {

// The two triangles share the edge from corner 1 to corner 2. flush adds the position of the
// quad's first vertex, so the second quad of a batch, whose vertices start at 4, gets 4, 5, 6, 6,
// 5, 7.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3}; // corners bottom-left, bottom-right, top-left, top-right
// How many batches back a quad looks for one of its texture; keeps the search short on long lists.
constexpr size_t kBatchLookBack = 16;
// Compared with the drawn area, not with each side: a resized part drawn at 16 x 256 has 4096
// pixels and is still prepared, one drawn at 63 x 64 has 4032 and is not.
constexpr int kSmallestPrepared = 64 * 64; // pixels drawn
// How far beyond the target's edges, in screens, a quad may reach and still be drawn as it comes.
// A larger one is clipped to the target first: the shortcuts work in whole pixels (ints) and keep
// stretches as large as what they draw, and SDL's triangles take time in proportion to their size.
constexpr float kMostReach = 0.5f;

} // namespace

// Decides once which ways of drawing are open. Only SDL's software renderer gets the shortcuts,
// and only with them, on a target the direct blitter accepts, are pixels written past SDL.
SdlRenderer::SdlRenderer(SDL_Renderer* sdlRenderer, SDL_Surface* target)
    : renderer(sdlRenderer), labelCache(std::make_unique<SdlLabelCache>(sdlRenderer)) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer it counts as not software, so everything is drawn as
    // triangles.
    software = SDL_GetRendererInfo(sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    shortcuts = software;
    if (shortcuts && SdlDirectBlitter::drawsOn(target)) {
        directBlitter = std::make_unique<SdlDirectBlitter>(target);
    }
    // Has to follow the choice of the direct blitter: that one reads pixels from memory, so with
    // it the stretches are kept as surfaces, and without it as textures for SDL to copy.
    preparedImages = std::make_unique<SdlPreparedImages>(sdlRenderer, directBlitter != nullptr);
}

SdlRenderer::~SdlRenderer() {
    // Textures outlive renderers (the cache keeps them across Director resets): take our handles
    // back while the SDL renderer still exists, so no texture points into a dead renderer.
    tearingDown = true;
    // The loops below walk a local set, so nothing that happens while the handles are taken back
    // can change it under them.
    std::unordered_set<UploadedTexture*> handles;
    handles.swap(uploaded);
    // The mirrored copies are drawn from handles of their own: they go last, once no handle holds them.
    std::vector<RefPtr<Texture>> mirrored;
    // Left in the handles, these references would go with them, and a mirrored copy could be
    // destroyed while its own handle still waits in the set. The local vector holds every copy
    // until the function returns.
    for (UploadedTexture* handle : handles) {
        for (RefPtr<Texture>& copy : handle->mirrored) {
            mirrored.push_back(std::move(copy));
        }
    }
    for (UploadedTexture* handle : handles) {
        handle->image->setBackendHandle(nullptr, nullptr);
    }
}

// Sets the mapping the rest of the frame uses: x = originX + point.x * scale and y = originY -
// point.y * scale, which turns upward y into SDL's downward y. With a target 720 high, an offset
// of 60 and a scale of 2, originY is 660 and a point at y 100 lands on row 460.
void SdlRenderer::beginFrame(const Viewport& viewport) {
    scale = viewport.scale;
    outputHeight = viewport.target.height;
    const Vec2 offset = viewport.offset;
    int pixelsHigh = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &pixelsHigh) != 0) {
        outputWidth = 0; // nothing counts as covering the screen
    }
    pixelOffset = offset;
    originX = offset.x;
    originY = outputHeight - offset.y;
    frameStats = {};
    // The label cache's count runs on over all frames; endFrame subtracts this start value to get
    // the frame's share.
    labelRastersAtFrameStart = labelCache->getRasterCount();
    // The clear is only noted here. The first flush that has batches does it, or skips it when its
    // first batch covers the target; endFrame does it when no batch came.
    clearPending = true;
}

// Places every text on the label page before the first quad is queued, because the page's texture
// and size are read once, right after, and used for all texts of the list.
void SdlRenderer::draw(const DrawList& list) {
    const std::span<const DrawText> texts = list.getTexts();
    labelCache->place(texts, scale);
    // Describes the label page as if it were an uploaded image, so that addShortcut can copy from
    // it. It has no image behind it, which keeps it from being prepared, and it counts as not
    // opaque, so labels are blended.
    labelPage = {this,
                 nullptr,
                 labelCache->getTexture(),
                 false,
                 labelCache->getSurface(),
                 labelCache->getPixels(),
                 labelCache->getWidth(),
                 labelCache->getHeight()};
    list.forEachInOrder([this](const DrawQuad& quad) { addListQuad(quad); },
                        [this, texts](const DrawText& text) {
                            // A text's position in the list is worked out from its address, so the
                            // reference passed here has to be to an element of texts itself and
                            // not to a copy.
                            addText(text, labelCache->regionOf(static_cast<size_t>(&text - texts.data())));
                        });
    // Queued batches point to labelPage, to upload handles and to prepared parts, so they are
    // drawn before draw returns and the next list changes labelPage.
    flush();
}

// Tries the ways to draw a quad in a fixed order: mirrored image, clipping, shortcut, triangles. A
// quad whose image is empty or could not be uploaded is dropped.
void SdlRenderer::addListQuad(const DrawQuad& quad) {
    const UploadedTexture* uploadedTexture = nullptr;
    if (quad.texture) {
        if (quad.texture->isEmpty()) {
            return;
        }
        uploadedTexture = textureFor(*quad.texture);
        if (!uploadedTexture->texture) {
            return;
        }
        // Bit 1 stands for mirrored left to right and bit 2 for upside down, so 3 is both.
        // mirroredImage uses the same numbers.
        const int flip = (quad.uvTopLeft.x > quad.uvBottomRight.x ? 1 : 0) |
                         (quad.uvTopLeft.y > quad.uvBottomRight.y ? 2 : 0);
        const Vec2* corner = quad.corners;
        const bool upright = corner[0].y == corner[1].y && corner[2].y == corner[3].y &&
                             corner[0].x == corner[2].x && corner[1].x == corner[3].x;
        if (software && flip && upright) {
            // SDL copies an upright quad of a mirrored part by mirroring a new copy of it every time;
            // the same quad of an image kept mirrored once is an ordinary copy.
            DrawQuad unmirrored = quad;
            // In the mirrored image a part lies at the opposite side: u running from 0.75 down to
            // 0.25 becomes 0.25 up to 0.75. The coordinates now ascend, so the call below finds no
            // flip and the recursion ends after one step.
            if (flip & 1) {
                unmirrored.uvTopLeft.x = 1.0f - quad.uvTopLeft.x;
                unmirrored.uvBottomRight.x = 1.0f - quad.uvBottomRight.x;
            }
            if (flip & 2) {
                unmirrored.uvTopLeft.y = 1.0f - quad.uvTopLeft.y;
                unmirrored.uvBottomRight.y = 1.0f - quad.uvBottomRight.y;
            }
            unmirrored.texture = mirroredImage(*uploadedTexture, flip);
            addListQuad(unmirrored);
            return;
        }
    }
    // Opaque means the quad may be drawn without blending, so both the colour and every pixel of
    // the image must have full alpha. Without an image the colour alone decides.
    const bool opaque = quad.color.a == 255 && (!uploadedTexture || uploadedTexture->opaque);
    const Vec2 texCoords[4] = {quad.texCoord(0), quad.texCoord(1), quad.texCoord(2), quad.texCoord(3)};
    SDL_Texture* texture = uploadedTexture ? uploadedTexture->texture : nullptr;
    // Comes before the shortcut because that converts positions and sizes to int, which is
    // undefined for values an int cannot hold.
    if (!reachesLittleBeyondTheTarget(quad.corners)) {
        addClippedQuad(texture, opaque, quad.corners, texCoords, quad.color);
        return;
    }
    // When addShortcut returns false it has queued nothing, so the quad can still go out as
    // triangles without being drawn twice.
    if (shortcuts && addShortcut(quad, uploadedTexture, opaque)) {
        return;
    }
    addQuad(texture, false, opaque, quad.corners, texCoords, quad.color);
}

// The reach follows the longer side of the target in both directions. On 1280 x 720 it is 640
// pixels, so x may lie between -640 and 1920 and y between -640 and 1360.
bool SdlRenderer::reachesLittleBeyondTheTarget(const Vec2 (&corners)[4]) const {
    const float width = static_cast<float>(outputWidth);
    const float reach = kMostReach * std::max(width, outputHeight);
    for (const Vec2& corner : corners) {
        const float x = originX + corner.x * scale;
        const float y = originY - corner.y * scale;
        // Written so that a corner that is not a number fails too.
        if (!(x >= -reach && x <= width + reach && y >= -reach && y <= outputHeight + reach)) {
            return false;
        }
    }
    return true;
}

// Cuts the quad in pixels, where the edges of the target are known, and hands the pieces on in
// points, because addQuad applies the scale and origin again.
void SdlRenderer::addClippedQuad(SDL_Texture* texture, bool opaque, const Vec2 (&corners)[4],
                                 const Vec2 (&texCoords)[4], const Color4B& color) {
    // toPoints divides by the scale. A scale of zero, below zero or not a number therefore draws
    // nothing.
    if (!(scale > 0)) {
        return;
    }
    Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) {
        pixels[i] = {originX + corners[i].x * scale, originY - corners[i].y * scale};
    }
    const ClippedQuad clipped =
        clipQuadToScreen(pixels, texCoords, static_cast<float>(outputWidth), outputHeight);
    auto toPoints = [this](const Vec2& pixel) {
        return Vec2((pixel.x - originX) / scale, (originY - pixel.y) / scale);
    };
    // A fan of triangles, each a quad whose last two corners are one.
    for (size_t i = 1; i + 1 < clipped.count; ++i) {
        // Every triangle starts at corner 0, which is right for a convex outline: five corners
        // give 0 1 2, 0 2 3 and 0 3 4. Fewer than three corners give no triangle at all.
        const ClippedCorner* fan[3] = {&clipped.corners[0], &clipped.corners[i], &clipped.corners[i + 1]};
        // With corners 2 and 3 equal, the second triangle of kQuadIndices (2, 1, 3) has no area
        // and adds no pixels.
        const Vec2 triangle[4] = {toPoints(fan[0]->position), toPoints(fan[1]->position),
                                  toPoints(fan[2]->position), toPoints(fan[2]->position)};
        const Vec2 triangleTex[4] = {fan[0]->texCoord, fan[1]->texCoord, fan[2]->texCoord, fan[2]->texCoord};
        addQuad(texture, false, opaque, triangle, triangleTex, color);
    }
}

// Queues an upright quad as a Fill, a Copy or a Mirrored batch and returns true, or returns false
// with nothing queued. Each of these is a batch of its own, in painting order, and is not joined
// with others.
bool SdlRenderer::addShortcut(const DrawQuad& quad, const UploadedTexture* uploadedTexture, bool opaque) {
    const Vec2* corner = quad.corners;
    // The comparison is exact on purpose: the slightest rotation or skew makes the quad something
    // other than a rectangle, and it has to go out as triangles.
    if (corner[0].y != corner[1].y || corner[2].y != corner[3].y || corner[0].x != corner[2].x ||
        corner[1].x != corner[3].x) {
        return false;
    }
    // The rectangle from the top-left corner to the bottom-right one, in pixels, worked out as SDL
    // does for a quad of two triangles, so that the shortcut draws the pixels SDL would.
    Batch batch{BatchKind::Fill, nullptr, false,  opaque, PixelBox{}, -1, -1, {}, {},
                quad.color,      nullptr, nullptr};
    auto& destination = batch.destination;
    destination.x = originX + corner[2].x * scale;
    destination.y = originY - corner[2].y * scale;
    destination.w = originX + corner[1].x * scale - destination.x;
    destination.h = (originY - corner[1].y * scale) - destination.y;
    // Written as a negation so that a size that is zero or not a number ends up here as well.
    if (!(destination.w > 0 && destination.h > 0)) {
        // Mirrored by its transform. One way, SDL draws its two triangles, which the direct blitter
        // copies as SDL does when they need neither blending nor mods; both ways, SDL copies it
        // flipped.
        const bool oneWay = (destination.w > 0) != (destination.h > 0);
        const bool plain = opaque && quad.color.r == 255 && quad.color.g == 255 && quad.color.b == 255;
        if (!directBlitter || !uploadedTexture || !oneWay || !plain) {
            return false;
        }
        const Vec2 texCoords[4] = {quad.texCoord(0), quad.texCoord(1), quad.texCoord(2), quad.texCoord(3)};
        addQuad(uploadedTexture->texture, false, opaque, quad.corners, texCoords, quad.color,
                uploadedTexture);
        return true;
    }
    // The bounds keep the fractions that drawing later cuts off. They serve to tell which batches
    // overlap when a later quad looks for a batch to join.
    const PixelBox& box = batch.bounds = {destination.x, destination.y, destination.x + destination.w,
                                          destination.y + destination.h};
    if (!uploadedTexture) {
        batches.push_back(batch);
        return true;
    }
    const auto imageWidth = static_cast<float>(uploadedTexture->width);
    const auto imageHeight = static_cast<float>(uploadedTexture->height);
    auto& source = batch.source;
    // The width is measured from the truncated left edge, not from the exact one. For an image 10
    // pixels wide and u from 0.25 to 0.75, x is 2.5 cut to 2, and w is 7.5 - 2 = 5.5 cut to 5.
    source.x = static_cast<int>(quad.uvTopLeft.x * imageWidth);
    source.y = static_cast<int>(quad.uvTopLeft.y * imageHeight);
    source.w = static_cast<int>(quad.uvBottomRight.x * imageWidth - static_cast<float>(source.x));
    source.h = static_cast<int>(quad.uvBottomRight.y * imageHeight - static_cast<float>(source.y));
    // Also catches a part less than one pixel wide or high, which truncates to 0.
    if (source.w <= 0 || source.h <= 0) {
        return false; // a mirrored image
    }
    if (source.x < 0 || source.y < 0 || static_cast<float>(source.x + source.w) > imageWidth ||
        static_cast<float>(source.y + source.h) > imageHeight) {
        return false; // beyond the image's pixels: SDL clips the part and the copy reads none of them
    }
    // Sizes are compared in whole pixels, as they are drawn: a part 64 pixels wide drawn 64.9 wide
    // counts as not resized and is copied pixel for pixel.
    const int width = static_cast<int>(destination.w);
    const int height = static_cast<int>(destination.h);
    const bool resized = width != source.w || height != source.h;
    // Small and resized: particles, which change size all the time, so keeping stretches would not
    // pay. Left to SDL they stay in the batched triangles, which it copies one by one anyway; the
    // direct blitter draws them sooner.
    const bool particle = resized && width * height < kSmallestPrepared;
    if (particle && !directBlitter) {
        return false;
    }
    // Until here the batch was a Fill; from here on its source, texture and image are what count.
    batch.kind = BatchKind::Copy;
    batch.texture = uploadedTexture->texture;
    batch.image = uploadedTexture;
    // Parts off the screen are not looked up, so they neither get a stretch made nor keep one in
    // use.
    const bool onScreen =
        box.maxX > 0 && box.minX < static_cast<float>(outputWidth) && box.maxY > 0 && box.minY < outputHeight;
    // An opaque image at its own size is one plain copy already; the label page changes.
    if (onScreen && (resized || !opaque) && !particle && uploadedTexture->image) {
        // The upload handle is the key, not the image, so an image uploaded anew does not find
        // parts made from its former pixels.
        const SDL_Rect part{source.x, source.y, source.w, source.h};
        batch.prepared = preparedImages->find(uploadedTexture, *uploadedTexture->image,
                                              uploadedTexture->pixels, part, width, height);
    }
    // The batch holds a pointer to an entry of a std::map, which stays in place while other
    // entries are added. Idle entries are dropped in endFrame, after the batches that use them
    // were drawn.
    batches.push_back(batch);
    return true;
}

void SdlRenderer::endFrame() {
    // Still pending means that no list of this frame queued a batch; without this clear the last
    // frame's picture could stay.
    if (clearPending) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        clearPending = false;
        sdlQueued = true;
    }
    preparedImages->endFrame();
    frameStats.labelRasters = labelCache->getRasterCount() - labelRastersAtFrameStart;
    labelCache->endFrame();
    totalStats.drawCalls += frameStats.drawCalls;
    totalStats.textureUploads += frameStats.textureUploads;
    totalStats.labelRasters += frameStats.labelRasters;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        warnLine("sdl", kLogSdlReadPixels,
                 std::string("no frame to take a screenshot of: ") + SDL_GetError());
        return false;
    }
    // Rows are packed without padding, so a frame of 1280 x 720 takes 3840 bytes a row and 2764800
    // in all. The cast to size_t comes first in the product, so it is not worked out in int.
    constexpr int kBytesPerPixel = 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * kBytesPerPixel);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                             width * kBytesPerPixel) != 0) {
        warnLine("sdl", kLogSdlReadPixels, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return PngWriter::writeRgb(path, width, height, pixels.data(), width * kBytesPerPixel);
}

// Gives the handle that holds the image's upload, uploading on first use. The handle is returned
// even when SDL made no texture, so callers have to check its texture field.
const SdlRenderer::UploadedTexture* SdlRenderer::textureFor(const Texture& image) {
    auto* handle = static_cast<UploadedTexture*>(image.getBackendHandle());
    // The image may carry a handle that another renderer set. Looking the pointer up in the own
    // set settles this without reading through it.
    if (handle && uploaded.contains(handle)) {
        return handle;
    }
    ++frameStats.textureUploads;
    // RGBA32 names the order of the bytes in memory, whatever the byte order of the machine. This
    // is why alpha can be read as every fourth byte below.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.getPixelsWide(), image.getPixelsHigh());
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), image.getPixelsWide() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        warnLine("sdl", kLogSdlUpload,
                 "cannot upload " + image.getPath() + ", it is not drawn: " + SDL_GetError());
    }
    bool opaque = true;
    const std::vector<uint8_t>& pixels = image.getPixels();
    // Looks at bytes 3, 7, 11 and so on, and stops at the first alpha below 255.
    for (size_t alpha = 3; alpha < pixels.size() && opaque; alpha += 4) {
        opaque = pixels[alpha] == 255;
    }
    // The handle is a cache beside the pixels, not part of the image's value; a failed upload is
    // remembered too, so it is not retried every frame.
    auto* mutableImage = const_cast<Texture*>(&image);
    // SDL only reads a stretch's source; the view holds the pixels the upload holds.
    SDL_Surface* view =
        texture && directBlitter
            ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), image.getPixelsWide(),
                                                 image.getPixelsHigh(), 32, image.getPixelsWide() * 4,
                                                 SDL_PIXELFORMAT_RGBA32)
            : nullptr;
    // The handle and the surface point into the image's own pixels and copy nothing, so those
    // pixels must stay where they are, unchanged, for as long as the handle is in use.
    handle = std::make_unique<UploadedTexture>(UploadedTexture{this, mutableImage, texture, opaque, view,
                                                               pixels.data(), image.getPixelsWide(),
                                                               image.getPixelsHigh()})
                 .release();
    uploaded.insert(handle);
    // Ownership passes to the image here, with destroyUploaded as the way to free the handle. The
    // set keeps a plain pointer, which destroyUploaded removes.
    mutableImage->setBackendHandle(handle, &SdlRenderer::destroyUploaded);
    return handle;
}

// Makes each mirrored copy once and keeps it in the original's handle, so it lives as long as that
// upload. Flips 1, 2 and 3 use slots 0, 1 and 2. The copy is an image like any other and gets its
// own upload when it is drawn.
const Texture* SdlRenderer::mirroredImage(const UploadedTexture& original, int flip) {
    RefPtr<Texture>& kept = const_cast<UploadedTexture&>(original).mirrored[flip - 1];
    if (!kept) {
        const Texture& image = *original.image;
        const int width = image.getPixelsWide();
        const int height = image.getPixelsHigh();
        // A pixel is moved as one 32-bit unit, so the order of its four bytes stays as it was.
        const auto* pixels = reinterpret_cast<const uint32_t*>(image.getPixels().data());
        std::vector<uint8_t> mirrored(image.getPixels().size());
        auto* out = reinterpret_cast<uint32_t*>(mirrored.data());
        for (int y = 0; y < height; ++y) {
            const int fromY = flip & 2 ? height - 1 - y : y;
            for (int x = 0; x < width; ++x) {
                // With a width of 4 and flip 1, the pixels of a row are taken from columns 3, 2,
                // 1, 0.
                out[y * width + x] = pixels[fromY * width + (flip & 1 ? width - 1 - x : x)];
            }
        }
        kept = Texture::create(image.getPath() + " (mirrored)", width, height, std::move(mirrored));
    }
    return kept.get();
}

// Frees what textureFor made, and is called through the image that owns the handle. The owner is
// used here, so the renderer must still exist, which its destructor ensures by taking all handles
// back.
void SdlRenderer::destroyUploaded(void* opaque) {
    std::unique_ptr<UploadedTexture> handle(static_cast<UploadedTexture*>(opaque));
    if (!handle->owner->tearingDown) {
        handle->owner->uploaded.erase(handle.get());
        // A later handle may get the same address. Parts left under this key would then be drawn
        // for the wrong image.
        handle->owner->preparedImages->forget(handle.get());
    }
    if (handle->texture) {
        SDL_DestroyTexture(handle->texture);
    }
    // SDL accepts null here, and a surface made around existing pixels does not free them; they
    // remain the image's.
    SDL_FreeSurface(handle->pixels);
}

// Turns a text into a quad over its region of the label page. A region of width 0 has nothing to
// show.
void SdlRenderer::addText(const DrawText& command, const LabelAtlasRegion& region) {
    SDL_Texture* texture = labelCache->getTexture();
    if (!texture || region.width == 0) {
        return;
    }
    const DrawQuad quad =
        textQuad(command, region, labelCache->getWidth(), labelCache->getHeight(), scale, pixelOffset);
    // Upright, it is a copy of its part of the page, as any image.
    if (shortcuts && addShortcut(quad, &labelPage, false)) {
        return;
    }
    const Vec2 texCoords[4] = {quad.texCoord(0), quad.texCoord(1), quad.texCoord(2), quad.texCoord(3)};
    addQuad(texture, true, false, quad.corners, texCoords, quad.color);
}

// Stores the quad's four vertices and puts it into a batch, joining an earlier one of the same
// texture when no pixel changes by it. Quad n has its vertices from 4 * n on, and quadNext links
// the quads of a batch, so batches can grow or move without moving vertices.
void SdlRenderer::addQuad(SDL_Texture* texture, bool text, bool opaque, const Vec2 (&corners)[4],
                          const Vec2 (&texCoords)[4], const Color4B& color, const UploadedTexture* mirrored) {
    int quad = static_cast<int>(quadNext.size());
    // Starts inside out, so the first corner sets all four sides.
    PixelBox box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint position{originX + corners[i].x * scale, originY - corners[i].y * scale};
        quadVertices.push_back(
            SDL_Vertex{position, {color.r, color.g, color.b, color.a}, {texCoords[i].x, texCoords[i].y}});
        box = {std::min(box.minX, position.x), std::min(box.minY, position.y), std::max(box.maxX, position.x),
               std::max(box.maxY, position.y)};
    }
    // -1 ends the chain of a batch; appendToBatch replaces it when another quad follows.
    quadNext.push_back(-1);
    if (text) {
        startBatch(texture, true, false, box, quad);
        return;
    }
    // Kept apart from other batches because copyMirrored draws only the first quad of a batch.
    if (mirrored) {
        startBatch(texture, false, opaque, box, quad);
        batches.back().kind = BatchKind::Mirrored;
        batches.back().image = mirrored;
        return;
    }
    // The nearest earlier batch of this texture, looking back a bounded way.
    size_t count = batches.size();
    // count itself means nothing was found.
    size_t found = count;
    for (size_t back = 1; back <= std::min(count, kBatchLookBack); ++back) {
        const Batch& batch = batches[count - back];
        // Triangles without a texture share the null texture and so are joined with one another
        // too.
        if (batch.kind == BatchKind::Geometry && !batch.text && batch.texture == texture) {
            found = count - back;
            break;
        }
    }
    if (found == count) {
        startBatch(texture, false, opaque, box, quad);
        return;
    }
    if (found + 1 == count || !overlapsBatchesAfter(found, box)) {
        // Nothing drawn since that batch covers this quad: drawing it earlier changes no pixel.
        appendToBatch(batches[found], opaque, box, quad);
    } else if (!overlapsBatchesAfter(found, batches[found].bounds)) {
        // Nothing drawn since covers that batch: it can as well come now.
        Batch moved = batches[found];
        // Batches A, B, C become B, C, A: the others keep their order, and the new quad joins A at
        // the end, above B and C as the list wants. The copy is taken first because erase shifts
        // the later batches into its place.
        batches.erase(batches.begin() + static_cast<std::ptrdiff_t>(found));
        batches.push_back(moved);
        appendToBatch(batches.back(), opaque, box, quad);
    } else {
        startBatch(texture, false, opaque, box, quad);
    }
}

void SdlRenderer::startBatch(SDL_Texture* texture, bool text, bool opaque, const PixelBox& box, int quad) {
    batches.push_back(Batch{
        BatchKind::Geometry, texture, text, opaque, box, quad, quad, {}, {}, Color4B{}, nullptr, nullptr});
}

// One quad that needs blending makes the whole batch blended, which leaves the look of its opaque
// quads unchanged. The bounds grow to enclose all quads, gaps included, so an overlap may be
// reported where there is none but is not missed.
void SdlRenderer::appendToBatch(Batch& batch, bool opaque, const PixelBox& box, int quad) {
    quadNext[static_cast<size_t>(batch.lastQuad)] = quad;
    batch.lastQuad = quad;
    batch.opaque = batch.opaque && opaque;
    batch.bounds = {std::min(batch.bounds.minX, box.minX), std::min(batch.bounds.minY, box.minY),
                    std::max(batch.bounds.maxX, box.maxX), std::max(batch.bounds.maxY, box.maxY)};
}

bool SdlRenderer::overlapsBatchesAfter(size_t index, const PixelBox& box) const {
    for (size_t i = index + 1; i < batches.size(); ++i) {
        if (batches[i].bounds.overlaps(box)) {
            return true;
        }
    }
    return false;
}

// Skips the clear when the first batch overwrites the whole target anyway. Later batches are not
// considered, since whatever is drawn first could blend with the old picture.
void SdlRenderer::clearUnlessCovered(const Batch& first) {
    clearPending = false;
    if (first.kind != BatchKind::Geometry && first.opaque) {
        // SDL truncates the rectangle to whole pixels; every pixel in it is overwritten.
        const int x = static_cast<int>(first.destination.x);
        const int y = static_cast<int>(first.destination.y);
        if (x <= 0 && y <= 0 && x + static_cast<int>(first.destination.w) >= outputWidth &&
            static_cast<float>(y + static_cast<int>(first.destination.h)) >= outputHeight) {
            return;
        }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    sdlQueued = true;
}

// Draws a Copy batch, through SDL when there is no direct blitter. A prepared part goes out band
// by band, so only the bands that need it are blended.
void SdlRenderer::copy(size_t index, const Batch& batch, const SDL_FRect& destination) {
    if (directBlitter) {
        copyDirectly(index, batch);
        return;
    }
    const SdlPreparedImages::Prepared* prepared = batch.prepared;
    SDL_Texture* texture = prepared && prepared->stretched ? prepared->stretched : batch.texture;
    SDL_SetTextureColorMod(texture, batch.color.r, batch.color.g, batch.color.b);
    SDL_SetTextureAlphaMod(texture, batch.color.a);
    if (!prepared) {
        SDL_SetTextureBlendMode(texture, batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect source{batch.source.x, batch.source.y, batch.source.w, batch.source.h};
        SDL_RenderCopyF(renderer, texture, &source, &destination);
    } else {
        // Whole pixels from where SDL puts the whole copy, so that every band lands where its
        // rows would.
        const int left = static_cast<int>(destination.x);
        const int top = static_cast<int>(destination.y);
        // A stretch holds just the part, so its bands count from 0, while the image's own pixels
        // need the part's offset. For a part at row 16, a band at y 10 is read from row 10 of the
        // stretch but from row 26 of the image.
        const int sourceX = prepared->stretched ? 0 : batch.source.x;
        const int sourceY = prepared->stretched ? 0 : batch.source.y;
        // flush has counted one call for the batch. Three bands add two more, and a part without
        // bands takes the one back.
        frameStats.drawCalls += static_cast<int>(prepared->bands.size()) - 1;
        for (const SdlPreparedImages::Band& band : prepared->bands) {
            // An opaque band still has to be blended when the quad's colour is translucent.
            const bool opaque = band.opaque && batch.color.a == 255;
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect source{sourceX + band.x, sourceY + band.y, band.w, band.h};
            const SDL_FRect part{static_cast<float>(left + band.x), static_cast<float>(top + band.y),
                                 static_cast<float>(band.w), static_cast<float>(band.h)};
            SDL_RenderCopyF(renderer, texture, &source, &part);
        }
    }
    // Geometry batches of the texture take their colour from the vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// SDL gathers its commands and runs them later, while the direct blitter writes at once. Without
// this flush, things queued earlier would be painted over pixels that belong on top of them.
void SdlRenderer::finishSdlDrawing() {
    if (sdlQueued) {
        SDL_RenderFlush(renderer);
        sdlQueued = false;
    }
}

// Writes a Copy batch into the target in one of three ways: the bands of a prepared part, a copy
// at the same size, or a stretch made on the spot for parts that are not prepared, such as
// particles.
void SdlRenderer::copyDirectly(size_t index, const Batch& batch) {
    finishSdlDrawing();
    // Whole pixels as SDL truncates the rectangle it is given.
    const int left = static_cast<int>(batch.destination.x);
    const int top = static_cast<int>(batch.destination.y);
    const int width = static_cast<int>(batch.destination.w);
    const int height = static_cast<int>(batch.destination.h);
    const int imagePitch = batch.image->width * 4;
    // Four bytes a pixel: in an image 100 wide, the part at (25, 10) starts at byte 10 * 400 + 25
    // * 4 = 4100.
    const uint8_t* source =
        batch.image->rgba + static_cast<ptrdiff_t>(batch.source.y) * imagePitch + batch.source.x * 4;
    auto copyVisibleRows = [&](const uint8_t* pixels, int pitch, int x, int y, int w, int h, bool blend) {
        // Only runs of rows not hidden by what addOccluders collected are copied. The source moves
        // along with the run: for a copy at y 100, a run starting at row 130 reads from 30 rows
        // further down.
        occlusion.forVisibleRows(index, x, x + w, y, y + h, [&](int first, int end) {
            directBlitter->copy(pixels + static_cast<ptrdiff_t>(first - y) * pitch, pitch, x, first, w,
                                end - first, batch.color, blend);
        });
    };
    const SdlPreparedImages::Prepared* prepared = batch.prepared;
    if (prepared) {
        const SDL_Surface* stretched = prepared->stretchedPixels;
        const uint8_t* pixels = stretched ? static_cast<const uint8_t*>(stretched->pixels) : source;
        const int pitch = stretched ? stretched->pitch : imagePitch;
        frameStats.drawCalls += static_cast<int>(prepared->bands.size()) - 1;
        for (const SdlPreparedImages::Band& band : prepared->bands) {
            const bool opaque = band.opaque && batch.color.a == 255;
            copyVisibleRows(pixels + static_cast<ptrdiff_t>(band.y) * pitch + band.x * 4, pitch,
                            left + band.x, top + band.y, band.w, band.h, !opaque);
        }
    } else if (width == batch.source.w && height == batch.source.h) {
        copyVisibleRows(source, imagePitch, left, top, width, height, !batch.opaque);
    } else if (batch.image->pixels) {
        const SDL_Rect part{batch.source.x, batch.source.y, batch.source.w, batch.source.h};
        directBlitter->stretchCopy(batch.image->pixels, part, left, top, width, height, batch.color,
                                   !batch.opaque);
    }
}

// Returns false when the direct blitter does not take the quad; flush then draws the same vertices
// as triangles.
bool SdlRenderer::copyMirrored(const Batch& batch) {
    finishSdlDrawing();
    return directBlitter->copyMirroredQuad(batch.image->rgba, batch.image->width, batch.image->height,
                                           &quadVertices[static_cast<size_t>(batch.firstQuad) * 4]);
}

// Registers the rectangles this batch overwrites completely, so that rows of batches below them
// need not be copied.
void SdlRenderer::addOccluders(size_t index, const Batch& batch) {
    const int left = static_cast<int>(batch.destination.x);
    const int top = static_cast<int>(batch.destination.y);
    if (batch.prepared) {
        for (const SdlPreparedImages::Band& band : batch.prepared->bands) {
            // This is the same test by which copyDirectly leaves out blending. The two must agree,
            // or rows would be skipped beneath a band that lets them show through.
            if (band.opaque && batch.color.a == 255) {
                occlusion.add(index, left + band.x, top + band.y, left + band.x + band.w,
                              top + band.y + band.h);
            }
        }
        return;
    }
    // An opaque copy at its own size; a stretch could fail and draw nothing.
    const int width = static_cast<int>(batch.destination.w);
    const int height = static_cast<int>(batch.destination.h);
    if (batch.opaque && width == batch.source.w && height == batch.source.h) {
        occlusion.add(index, left, top, left + width, top + height);
    }
}

// Draws the queued batches in order and empties the queues.
void SdlRenderer::flush() {
    if (clearPending && !batches.empty()) {
        clearUnlessCovered(batches.front());
    }
    if (directBlitter) {
        // All occluders are gathered before anything is drawn, because what hides a batch comes
        // after it in the list.
        occlusion.clear(outputWidth);
        for (size_t index = 0; index < batches.size(); ++index) {
            if (batches[index].kind == BatchKind::Copy) {
                addOccluders(index, batches[index]);
            }
        }
    }
    for (size_t index = 0; index < batches.size(); ++index) {
        const Batch& batch = batches[index];
        // Used for fills and triangles; copies choose their blending themselves, band by band
        // where there are bands.
        SDL_BlendMode blend = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        ++frameStats.drawCalls;
        const SDL_FRect destination{batch.destination.x, batch.destination.y, batch.destination.w,
                                    batch.destination.h};
        if (batch.kind == BatchKind::Fill) {
            SDL_SetRenderDrawBlendMode(renderer, blend);
            SDL_SetRenderDrawColor(renderer, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
            SDL_RenderFillRectF(renderer, &destination);
            sdlQueued = true;
            continue;
        }
        if (batch.kind == BatchKind::Copy) {
            copy(index, batch, destination);
            continue;
        }
        if (batch.kind == BatchKind::Mirrored && copyMirrored(batch)) {
            continue;
        }
        // The vertices of a batch may lie scattered among those of other batches, so they are
        // gathered by following its chain. A batch of quads 3 and 7 gets them at 0 and 4 in the
        // new array.
        vertices.clear();
        indices.clear();
        for (int quad = batch.firstQuad; quad >= 0; quad = quadNext[static_cast<size_t>(quad)]) {
            int base = static_cast<int>(vertices.size());
            auto first = quadVertices.begin() + static_cast<std::ptrdiff_t>(quad) * 4;
            vertices.insert(vertices.end(), first, first + 4);
            for (int corner : kQuadIndices) {
                indices.push_back(base + corner);
            }
        }
        // SDL takes the blend mode of triangles from their texture, or from the renderer's drawing
        // mode when they have none.
        if (batch.texture) {
            SDL_SetTextureBlendMode(batch.texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blend);
        }
        SDL_RenderGeometry(renderer, batch.texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        sdlQueued = true;
    }
    // All three go together: batches refer to quads by number, and the numbers start again at 0
    // with the next list.
    batches.clear();
    quadVertices.clear();
    quadNext.clear();
}

} // namespace engine
