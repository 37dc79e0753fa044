#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/backend/sdl/PngWriter.h"
#include "engine/backend/sdl/SdlLabelCache.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/TextPlacement.h"
#include "engine/runtime/Texture.h"

namespace engine {
namespace {

constexpr int kLogUpload = 9710;
constexpr int kLogReadPixels = 9711;
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3}; // corners bottom-left, bottom-right, top-left, top-right
// How many batches back a quad looks for one of its texture; keeps the search short on long lists.
constexpr size_t kBatchLookBack = 16;

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer(renderer), labelCache(std::make_unique<SdlLabelCache>(renderer)) {}

SdlRenderer::~SdlRenderer() {
    // Textures outlive renderers (the cache keeps them across Director resets): take our handles
    // back while the SDL renderer still exists, so no texture points into a dead renderer.
    tearingDown = true;
    std::unordered_set<UploadedTexture*> handles;
    handles.swap(uploaded);
    for (UploadedTexture* handle : handles) {
        handle->image->setBackendHandle(nullptr, nullptr);
    }
}

void SdlRenderer::beginFrame(float pixelsPerPoint, int height) {
    scale = pixelsPerPoint;
    outputHeight = static_cast<float>(height);
    frameStats = {};
    labelRastersAtFrameStart = labelCache->getRasterCount();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void SdlRenderer::draw(const DrawList& list) {
    list.forEachInOrder([this](const DrawQuad& quad) { addListQuad(quad); },
                        [this](const DrawText& text) { addText(text); });
    flush();
}

void SdlRenderer::addListQuad(const DrawQuad& quad) {
    const Vec2 texCoords[4] = {quad.texCoord(0), quad.texCoord(1), quad.texCoord(2), quad.texCoord(3)};
    if (!quad.texture) {
        addQuad(nullptr, false, quad.color.a == 255, quad.corners, texCoords, quad.color);
        return;
    }
    if (quad.texture->isEmpty()) {
        return;
    }
    const UploadedTexture* uploadedTexture = textureFor(*quad.texture);
    if (uploadedTexture->texture) {
        addQuad(uploadedTexture->texture, false, uploadedTexture->opaque && quad.color.a == 255, quad.corners,
                texCoords, quad.color);
    }
}

void SdlRenderer::endFrame() {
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
        warnLine("sdl", kLogReadPixels, std::string("no frame to take a screenshot of: ") + SDL_GetError());
        return false;
    }
    constexpr int kBytesPerPixel = 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * kBytesPerPixel);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                             width * kBytesPerPixel) != 0) {
        warnLine("sdl", kLogReadPixels, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return PngWriter::writeRgb(path, width, height, pixels.data(), width * kBytesPerPixel);
}

const SdlRenderer::UploadedTexture* SdlRenderer::textureFor(const Texture& image) {
    auto* handle = static_cast<UploadedTexture*>(image.getBackendHandle());
    if (handle && uploaded.contains(handle)) {
        return handle;
    }
    ++frameStats.textureUploads;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.getPixelsWide(), image.getPixelsHigh());
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), image.getPixelsWide() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        warnLine("sdl", kLogUpload,
                 "cannot upload " + image.getPath() + ", it is not drawn: " + SDL_GetError());
    }
    bool opaque = true;
    const std::vector<uint8_t>& pixels = image.getPixels();
    for (size_t alpha = 3; alpha < pixels.size() && opaque; alpha += 4) {
        opaque = pixels[alpha] == 255;
    }
    // The handle is a cache beside the pixels, not part of the image's value; a failed upload is
    // remembered too, so it is not retried every frame.
    auto* mutableImage = const_cast<Texture*>(&image);
    handle =
        std::make_unique<UploadedTexture>(UploadedTexture{this, mutableImage, texture, opaque}).release();
    uploaded.insert(handle);
    mutableImage->setBackendHandle(handle, &SdlRenderer::destroyUploaded);
    return handle;
}

void SdlRenderer::destroyUploaded(void* opaque) {
    std::unique_ptr<UploadedTexture> handle(static_cast<UploadedTexture*>(opaque));
    if (!handle->owner->tearingDown) {
        handle->owner->uploaded.erase(handle.get());
    }
    if (handle->texture) {
        SDL_DestroyTexture(handle->texture);
    }
}

void SdlRenderer::addText(const DrawText& command) {
    const LabelImage& image = labelCache->imageFor(command, scale);
    if (!image.texture) {
        return;
    }
    float width = static_cast<float>(image.width) / scale; // points
    float height = static_cast<float>(image.height) / scale;
    Vec2 corners[4];
    placeTextImage(command, width, height, corners);
    static constexpr Vec2 kTexCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    addQuad(image.texture, true, false, corners, kTexCoords, command.color);
}

void SdlRenderer::addQuad(SDL_Texture* texture, bool text, bool opaque, const Vec2 (&corners)[4],
                          const Vec2 (&texCoords)[4], const Color4B& color) {
    int quad = static_cast<int>(quadNext.size());
    PixelBox box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint position{corners[i].x * scale, outputHeight - corners[i].y * scale};
        quadVertices.push_back(
            SDL_Vertex{position, {color.r, color.g, color.b, color.a}, {texCoords[i].x, texCoords[i].y}});
        box = {std::min(box.minX, position.x), std::min(box.minY, position.y), std::max(box.maxX, position.x),
               std::max(box.maxY, position.y)};
    }
    quadNext.push_back(-1);
    if (text) {
        startBatch(texture, true, false, box, quad);
        return;
    }
    // The nearest earlier batch of this texture, looking back a bounded way.
    size_t count = batches.size();
    size_t found = count;
    for (size_t back = 1; back <= std::min(count, kBatchLookBack); ++back) {
        const Batch& batch = batches[count - back];
        if (!batch.text && batch.texture == texture) {
            found = count - back;
            break;
        }
    }
    if (found == count) {
        startBatch(texture, false, opaque, box, quad);
    } else if (found + 1 == count || !overlapsBatchesAfter(found, box)) {
        // Nothing drawn since that batch covers this quad: drawing it earlier changes no pixel.
        appendToBatch(batches[found], opaque, box, quad);
    } else if (!overlapsBatchesAfter(found, batches[found].bounds)) {
        // Nothing drawn since covers that batch: it can as well come now.
        Batch moved = batches[found];
        batches.erase(batches.begin() + static_cast<std::ptrdiff_t>(found));
        batches.push_back(moved);
        appendToBatch(batches.back(), opaque, box, quad);
    } else {
        startBatch(texture, false, opaque, box, quad);
    }
}

void SdlRenderer::startBatch(SDL_Texture* texture, bool text, bool opaque, const PixelBox& box, int quad) {
    batches.push_back(Batch{texture, text, opaque, box, quad, quad});
}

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

void SdlRenderer::flush() {
    for (const Batch& batch : batches) {
        vertices.clear();
        indices.clear();
        for (int quad = batch.firstQuad; quad >= 0; quad = quadNext[static_cast<size_t>(quad)]) {
            int base = static_cast<int>(vertices.size());
            auto first = quadVertices.begin() + static_cast<std::ptrdiff_t>(quad) * 4;
            vertices.insert(vertices.end(), first, first + 4);
            for (int index : kQuadIndices) {
                indices.push_back(base + index);
            }
        }
        SDL_BlendMode blend = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (batch.texture) {
            SDL_SetTextureBlendMode(batch.texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blend);
        }
        SDL_RenderGeometry(renderer, batch.texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        ++frameStats.drawCalls;
    }
    batches.clear();
    quadVertices.clear();
    quadNext.clear();
}

} // namespace engine
